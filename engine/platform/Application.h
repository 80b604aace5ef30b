#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class RuntimePlatform { Desktop, Android, IPhonePlayer, Editor };
enum class SystemLanguage { English, Chinese, ChineseSimplified, ChineseTraditional, Arabic, Unknown };
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Start-up choices that override what the machine reports (command line, tests).
struct ApplicationSettings {
    std::optional<RuntimePlatform> platform;
    std::optional<SystemLanguage> language;
    std::optional<NetworkReachability> reachability;
    std::string dataDir;         // persistent data; cache under it when set
    std::string assetsDir;       // read-only assets
    bool openUrlsForReal = true; // false: OpenURL only records (headless runs, tests)
    std::string osDescription;  // what operatingSystem() reports instead; empty: the machine's
};

// Facts about the running application and the machine it runs on.
class Application {
public:
    static void Configure(const ApplicationSettings& settings);

    static std::string version();     // from the build
    static std::string identifier();  // package identifier, a build setting
    static RuntimePlatform platform();
    static bool isEditor() { return platform() == RuntimePlatform::Editor; }
    static bool isMobilePlatform();
    // The --lang choice, else the desktop's language from the environment (Unknown when none).
    static SystemLanguage systemLanguage();
    // From the machine's interfaces, asked at most once a second (engine/net/Reachability);
    // settings.reachability forces it.
    static NetworkReachability internetReachability();
    static std::string persistentDataPath();
    static std::string streamingAssetsPath();
    static std::string temporaryCachePath();
    static std::string operatingSystem();

    // Opens http, https and mailto links on the desktop (engine/net/UrlOpener); every URL is
    // recorded and logged, other schemes are logged as not opened.
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& openedURLs();
    // Shows a file the game itself wrote (a saved picture) in the desktop's viewer; recorded
    // and logged with OpenURL's calls as "file://" + path.
    static void OpenFile(const std::string& path);

    static void Quit();
    static bool quitRequested();

    static std::optional<RuntimePlatform> ParsePlatform(const std::string& name);
    // A language or locale name; none for "C", "POSIX" and the empty name.
    static std::optional<SystemLanguage> ParseLanguage(const std::string& name);
    static std::optional<SystemLanguage> LanguageFromEnvironment();
};

}  // namespace engine
