#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/TypeInfo.h"

// Fetches a URL with one fixed set of request settings (GET, no "100-continue", no chunking,
// no redirect followed, `timeout` seconds) and hands the finished request to a callback, body
// in memory or written to a file. Made on first use in the current scene: loading another
// scene stops its unfinished downloads without calling back.
class DownLoad : public engine::Component {
    ENGINE_COMPONENT(DownLoad)
  public:
    using ActionResult = std::function<void(const std::shared_ptr<engine::WebRequest>& request)>;

    int timeout = 60;

    static DownLoad* Instance();

    void DownloadFile(std::string url, ActionResult actionResult);
    // The file is created or replaced only by a 2xx answer; any other outcome leaves it as it
    // was, and the callback still gets the request.
    void DownloadFile(std::string url, std::string downloadFilePathAndName, ActionResult actionResult);

  private:
    engine::Routine _DownloadFile(std::string url, std::optional<std::string> file, ActionResult actionResult);

    static engine::Ref<DownLoad>& instance();
};
