/*
 * Tells the game about its surroundings, such as platform, language, folders and network, and
 * carries out its requests to open links or quit. Most answers take a value from the settings
 * given to Configure() first and fall back to the environment or the system. Settings, opened
 * links and the quit flag share one AppState from the current Services, so Configure() should run
 * before the first question is asked.
 */
#include "engine/platform/Application.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/core/Services.h"
#include "engine/net/Reachability.h"
#include "engine/net/UrlOpener.h"

#ifndef MUNCHLANE_VERSION
// Used only when the build does not define the version itself.
#define MUNCHLANE_VERSION "0.0.0"
#endif
#ifndef MUNCHLANE_PACKAGE_ID
#define MUNCHLANE_PACKAGE_ID "com.munchlane.game"
#endif

namespace engine {
namespace fs = std::filesystem;
namespace {

struct AppState {
    ApplicationSettings settings;
    std::vector<std::string> opened;
    bool quit = false;
};

AppState& S() { return Services::Current().Get<AppState>(); }

// The error_code overload does not throw, and the path is returned whether or not the folder could
// be created.
std::string EnsureDir(const fs::path& p) {
    std::error_code ec;
    fs::create_directories(p, ec);
    return p.string();
}

// An empty variable counts as unset. With XDG_DATA_HOME=/data the result is /data/munchlane;
// without it and with HOME=/home/u, it is /home/u/.local/share/munchlane.
std::string XdgDir(const char* var, const char* fallback) {
    if (const char* v = std::getenv(var); v && *v) return (fs::path(v) / "munchlane").string();
    const char* home = std::getenv("HOME");
    return (fs::path(home && *home ? home : "/tmp") / fallback / "munchlane").string();
}

}  // namespace

void Application::Configure(const ApplicationSettings& settings) {
    S().settings = settings;
    // Replaces a value forced earlier, so a test that forces its own must do so after Configure().
    Reachability::Force(settings.reachability);
}

std::string Application::version() { return MUNCHLANE_VERSION; }
std::string Application::identifier() { return MUNCHLANE_PACKAGE_ID; }

RuntimePlatform Application::platform() { return S().settings.platform.value_or(RuntimePlatform::Desktop); }

// Goes by the configured platform, so a desktop run set to Android counts as mobile.
bool Application::isMobilePlatform() {
    const RuntimePlatform p = platform();
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}

SystemLanguage Application::systemLanguage() {
    if (S().settings.language) return *S().settings.language;
    return LanguageFromEnvironment().value_or(SystemLanguage::Unknown);
}

std::optional<SystemLanguage> Application::LanguageFromEnvironment() {
    // gettext's order: the first entry of LANGUAGE, then the locale variables by precedence.
    std::string value;
    if (const char* v = std::getenv("LANGUAGE"); v && *v) {
        value = v;
        // "zh_TW:en" becomes "zh_TW". If the first entry is empty, as in ":en", the locale
        // variables below are tried.
        value = value.substr(0, value.find(':'));
    }
    // The first variable with text decides, even if it names no language: LC_ALL=C gives nullopt
    // whatever LANG says.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (!value.empty()) break;
        if (const char* v = std::getenv(var); v && *v) value = v;
    }
    return ParseLanguage(value);
}

NetworkReachability Application::internetReachability() { return Reachability::Current(); }

std::string Application::persistentDataPath() {
    const auto& dir = S().settings.dataDir;
    return EnsureDir(dir.empty() ? fs::path(XdgDir("XDG_DATA_HOME", ".local/share")) : fs::path(dir));
}

std::string Application::temporaryCachePath() {
    const auto& dir = S().settings.dataDir;
    // A configured data folder also holds the cache, so such a run keeps both in one place.
    return EnsureDir(dir.empty() ? fs::path(XdgDir("XDG_CACHE_HOME", ".cache")) : fs::path(dir) / "cache");
}

std::string Application::streamingAssetsPath() {
    const auto& dir = S().settings.assetsDir;
    return dir.empty() ? "assets" : dir;  // the program names its assets folder at start-up
}

std::string Application::operatingSystem() {
    if (!S().settings.osDescription.empty()) return S().settings.osDescription;
    utsname u{};
    if (uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release + " " + u.machine;
}

void Application::OpenURL(const std::string& url) {
    // Recorded before any check, so openedURLs() also lists links that are then refused.
    S().opened.push_back(url);
    Debug::Log("OpenURL " + url);
    // Headless runs and tests record links without handing them to the desktop.
    if (!S().settings.openUrlsForReal && UrlOpener::Opens(url)) return;
    // A refused link gets here even when links are only recorded, so its warning is logged in
    // those runs too.
    UrlOpener::Open(url);  // opens allowed links, logs the rest as not opened
}

const std::vector<std::string>& Application::openedURLs() { return S().opened; }

void Application::OpenFile(const std::string& path) {
    const std::string url = "file://" + path;
    S().opened.push_back(url);
    Debug::Log("OpenFile " + path);
    if (!S().settings.openUrlsForReal) return;
    // Calls SDL directly, because UrlOpener does not accept the file scheme.
    if (SDL_OpenURL(url.c_str()) != 0) Debug::LogWarning(std::string("OpenFile failed: ") + SDL_GetError());
}

// Only sets the flag; the program ends when its caller acts on quitRequested().
void Application::Quit() { S().quit = true; }
bool Application::quitRequested() { return S().quit; }

// Names must match exactly, in lower case; nullopt tells the caller that the name is unknown.
std::optional<RuntimePlatform> Application::ParsePlatform(const std::string& name) {
    if (name == "desktop") return RuntimePlatform::Desktop;
    if (name == "android") return RuntimePlatform::Android;
    if (name == "ios") return RuntimePlatform::IPhonePlayer;
    if (name == "editor") return RuntimePlatform::Editor;
    return std::nullopt;
}

std::optional<SystemLanguage> Application::ParseLanguage(const std::string& name) {
    // Short names ("zh") and locale names ("zh_CN.UTF-8", "zh-Hant-TW", "ar_EG@latin"): the
    // language, then for Chinese the script or region, which tells Simplified from Traditional.
    std::string n = name.substr(0, name.find_first_of(".@"));
    // One separator and one case let both name styles share the tests below: "zh-Hant-TW" becomes
    // "zh_hant_tw".
    for (char& c : n) c = c == '-' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // "C" and "POSIX" name no language, so they give nullopt, unlike "fr", which is a language and
    // gives Unknown.
    if (n.empty() || n == "c" || n == "posix") return std::nullopt;
    const std::string language = n.substr(0, n.find('_'));
    // An underscore is added at the end so that has() matches whole parts only: "zh_hant_tw"
    // leaves "_hant_tw_", where "_tw_" is found but "_han_" is not.
    const std::string rest = n.size() > language.size() ? n.substr(language.size()) + "_" : "";
    const auto has = [&rest](const char* part) {
        return rest.find(std::string("_") + part + "_") != std::string::npos;
    };
    if (language == "en") return SystemLanguage::English;
    if (language == "ar") return SystemLanguage::Arabic;
    if (language != "zh") return SystemLanguage::Unknown;
    // Comes before the Traditional test, so in "zh_Hans_HK" the script decides and not the region.
    if (has("hans") || has("cn") || has("sg") || has("my")) return SystemLanguage::ChineseSimplified;
    if (has("hant") || has("tw") || has("hk") || has("mo")) return SystemLanguage::ChineseTraditional;
    // Plain "zh", or one with a part not listed above, stays undecided between the two scripts.
    return SystemLanguage::Chinese;
}

}  // namespace engine
