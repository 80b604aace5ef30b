#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

// Everything munchlane can be told on its command line.
struct Options {
    std::string dataDir;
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
    std::optional<std::string> osDescription;
    std::string remoteText;  // address of the remote text the start-up scene reads  // what the game reads as the operating system
    bool help = false;
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // one line, when options is empty
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
