/*
 * Runs each download as a coroutine on one shared component. Both DownloadFile overloads feed the
 * same routine, which picks where the body goes, sends the request, waits until it is done and
 * then calls back.
 */
#include "platform/DownLoad.h"

#include "engine/core/GameObject.h"
#include "engine/core/Services.h"

ENGINE_REGISTER_COMPONENT(DownLoad)

engine::Ref<DownLoad>& DownLoad::instance() {
    return engine::Services::ValueOf<DownLoad, engine::Ref<DownLoad>>();
}

void DownLoad::Describe(engine::TypeBuilder<DownLoad>& type) { type.Field("timeout", &DownLoad::timeout); }

DownLoad* DownLoad::Instance() {
    // The reference reads null once the component is gone, for example with its scene, and the
    // next call then makes a new one.
    if (DownLoad* alive = instance().get()) return alive;
    DownLoad* made = engine::GameObject::Create("DownLoad")->AddComponent<DownLoad>();
    instance() = engine::Ref<DownLoad>(made);
    return made;
}

void DownLoad::DownloadFile(std::string url, ActionResult actionResult) {
    StartCoroutine(_DownloadFile(std::move(url), std::nullopt, std::move(actionResult)));
}

void DownLoad::DownloadFile(std::string url, std::string downloadFilePathAndName, ActionResult actionResult) {
    StartCoroutine(_DownloadFile(std::move(url), std::move(downloadFilePathAndName), std::move(actionResult)));
}

// The parameters are taken by value because the coroutine outlives the call that started it;
// references would dangle across the wait.
engine::Routine DownLoad::_DownloadFile(std::string url, std::optional<std::string> file,
                                        ActionResult actionResult) {
    std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(std::move(url));
    if (file) request->SetDownloadToFile(*file);
    else request->SetDownloadToMemory();
    request->useHttpContinue = false;
    request->chunkedTransfer = false;
    request->redirectLimit = 0;
    request->timeout = timeout;
    request->Send();
    co_await engine::WaitDone(request);
    // The outcome is not checked here, so the callback must tell success from failure itself.
    if (actionResult) actionResult(request);
}
