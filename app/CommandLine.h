#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Parsed.h"

namespace app {

// Everything munchlane can be told on its command line.
struct Options {
    std::string dataDir;
    std::string assetsDir;  // empty: $MUNCHLANE_ASSETS_DIR, else beside the executable
    bool headless = false;
    float frameDt = 1.0f / 60.0f;
    int width = 720, height = 1280;
    std::optional<double> seconds;  // unset: until quit; 0: load, draw the screenshot, exit
    std::string scene;     // name or build index; empty: the first
    std::string lang;      // en | zh | ar (also zh-hans, zh-hant)
    bool offline = false;
    std::string inputFile;
    bool autoplay = false;
    std::string screenshot;
    std::string logFile;
    std::string platform;  // android | ios | desktop | editor
    std::string osDescription;  // the operating-system description the game reads; empty: the machine's
    std::string remoteText;  // address of the remote text the start-up scene reads
    std::optional<std::uint32_t> seed;  // fixed seed for every game of the run
    bool help = false;
};

// The options, or a one-line refusal that names the option at fault.
engine::Parsed<Options> ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
