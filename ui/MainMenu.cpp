/*
 * Waits for a network, fetches a text with four marked values and moves on to the next scene.
 * Start chooses the address and has the connection checked once a second; the first check that
 * finds a network stops the timer and starts LoadUrl, which fills banner, interstitial, moreApp
 * and rateUs. The object is kept across scene changes, so rate and more can still use those values
 * after the next scene has loaded.
 */
#include "ui/MainMenu.h"

#include "engine/core/Debug.h"
#include "engine/core/Quote.h"
#include "engine/core/Services.h"
#include "engine/net/Download.h"
#include "engine/platform/Application.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SettingsText.h"

ENGINE_REGISTER_COMPONENT(MainMenu)

engine::Ref<MainMenu>& MainMenu::Instance() {
    return engine::Services::ValueOf<MainMenu, engine::Ref<MainMenu>>();
}
std::string& MainMenu::linkOverride() { return engine::Services::ValueOf<MainMenu, std::string>(); }

namespace {

bool Online() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

}  // namespace

void MainMenu::Describe(engine::TypeBuilder<MainMenu>& type) {
    type.Field("PanelConnexion", &MainMenu::PanelConnexion)
        .Field("link", &MainMenu::link)
        .Field("banner", &MainMenu::banner)
        .Field("interstitial", &MainMenu::interstitial)
        .Field("moreApp", &MainMenu::moreApp)
        .Field("rateUs", &MainMenu::rateUs)
        .Op("checkInternetConnexion", &MainMenu::checkInternetConnexion)
        .Op("play", &MainMenu::play)
        .Op("rate", &MainMenu::rate)
        .Op("more", &MainMenu::more);
}

void MainMenu::Start() {
    Instance() = engine::Ref<MainMenu>(this);
    gameObject()->DontDestroyOnLoad();
    link = RemoteTextAddress();
    InvokeRepeating(&MainMenu::checkInternetConnexion, 1.0f, 1.0f);
}

// The first source with a value wins: the override, then a remoteText entry in menu/settings, then
// the link set on the component. Start writes the result back into link.
std::string MainMenu::RemoteTextAddress() const {
    if (!linkOverride().empty()) return linkOverride();
    if (auto file = engine::Resources::Load<engine::TextAsset>("menu/settings")) {
        for (const engine::SettingsEntry& e : engine::ParseSettingsText(file->text, "menu/settings")) {
            if (e.key == "remoteText" && !e.value.empty()) return e.value;
        }
    }
    return link;
}

void MainMenu::checkInternetConnexion() {
    if (!Online()) {
        if (engine::GameObject* panel = PanelConnexion.get()) panel->SetActive(true);
        return;
    }
    if (engine::GameObject* panel = PanelConnexion.get()) panel->SetActive(false);
    // Stops the repeating check; otherwise it would start another download every second.
    CancelInvoke();
    StartCoroutine(LoadUrl(link));
}

// url is taken by value because the coroutine outlives the call that starts it; a reference could
// dangle after the first wait.
engine::Routine MainMenu::LoadUrl(std::string url) {
    std::shared_ptr<engine::Download> download = engine::Download::Start(url);
    while (!download->isDone()) {
        engine::Debug::Log("cnx error...!!");
        co_await engine::NextFrame();
    }
    const std::string text = download->text().substr(0, kRemoteTextCap);
    if (download->text().size() > kRemoteTextCap)
        engine::Debug::LogWarning("Remote text: only the first 64 KiB of " + std::to_string(download->text().size()) +
                                  " bytes are read");
    banner = getBetween(text, "toffeeSundaebanner", "endtoffeeSundaebanner");
    interstitial = getBetween(text, "toffeeSundaeinterstitial", "endtoffeeSundaeinterstitial");
    moreApp = getBetween(text, "toffeeSundaemoreapp", "endtoffeeSundaemoreapp");
    rateUs = getBetween(text, "toffeeSundaerate", "endtoffeeSundaerate");
    if (banner.empty() && interstitial.empty() && moreApp.empty() && rateUs.empty())
        engine::Debug::Log("Remote text: no values found" +
                           (download->error().empty() ? std::string() : " (" + download->error() + ")"));
    else
        engine::Debug::Log("Remote text: banner " + engine::Quote(banner) + ", interstitial " + engine::Quote(interstitial) +
                           ", more apps " + engine::Quote(moreApp) + ", rating " + engine::Quote(rateUs));
    // Reached whether or not values were found, so a failed download does not hold the player in
    // this scene.
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex + 1);
    co_await engine::NextFrame();
}

// The end marker is looked for behind the start marker: toffeeSundaerate, abc, endtoffeeSundaerate
// in a row give abc. If either marker is missing the result is empty, which callers treat as no
// value.
std::string MainMenu::getBetween(const std::string& strSource, const std::string& strStart,
                                 const std::string& strEnd) {
    if (strSource.find(strStart) == std::string::npos || strSource.find(strEnd) == std::string::npos) return {};
    const size_t s = strSource.find(strStart) + strStart.size();
    const size_t e = strSource.find(strEnd, s);
    if (e == std::string::npos) return {};
    return strSource.substr(s, e - s);
}

void MainMenu::play() {
    if (Online()) return engine::SceneManager::LoadScene(std::string_view("play"));
    if (engine::GameObject* panel = PanelConnexion.get()) panel->SetActive(true);
}

void MainMenu::rate() { OpenRemoteLink(rateUs); }
void MainMenu::more() { OpenRemoteLink(moreApp); }

void MainMenu::OpenRemoteLink(const std::string& url) {
    const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    const bool store = engine::Application::platform() == engine::RuntimePlatform::Android &&
                       url.rfind("market://", 0) == 0;
    if (web || store) return engine::Application::OpenURL(url);
    engine::Debug::LogWarning("Remote text: not opening " + engine::Quote(url) + " (only web links)");
}
