#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Everything munchlane can be told on its command line.
struct Options {
    std::string dataDir;
    std::string assetsDir;  // empty: $MUNCHLANE_ASSETS_DIR, else beside the executable
    bool headless = false;
    float frameDt = 1.0f / 60.0f;
    int width = 720, height = 1280;
    double seconds = 0.0;  // 0: until quit
    std::string scene;     // name or build index; empty: the first
    std::string lang;      // en | zh | ar (also zh-hans, zh-hant)
    bool offline = false;
    std::string inputFile;
    bool autoplay = false;
    std::string screenshot;
    std::string logFile;
    std::string platform;  // android | ios | desktop | editor
    std::string osDescription;  // the operating-system description the game reads; empty: the machine's
    std::string remoteText;  // address of the remote text the start-up scene reads  // what the game reads as the operating system
    std::optional<std::uint32_t> seed;  // fixed seed for every game of the run
    bool help = false;
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // one line, when options is empty
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
