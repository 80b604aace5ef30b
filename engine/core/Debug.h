#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The diagnostic log: every line goes to stderr, to an optional file, and to a capture that
// tests read. Lines look like "[info] Show Ads 1" / "[error] ...".
class Debug {
public:
    enum class Level { Info, Warning, Error };
    struct Line {
        Level level;
        std::string text;
    };

    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);

    // Also append every line to this file (empty: stop). False if it cannot be opened.
    static bool SetLogFile(const std::string& path);
    static void SetEcho(bool toStderr);

    static void StartCapture();
    static void StopCapture();
    static const std::vector<Line>& Captured();
    static bool CapturedContains(std::string_view text, Level level = Level::Info);
    static int CapturedCount(std::string_view text);
    static int ErrorCount();
};

}  // namespace engine
