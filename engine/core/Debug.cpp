/*
 * Sends each log line to up to three places: stderr, a file and an in-memory capture. The three
 * log calls differ only in level and meet in Write, which works on one shared state.
 */
#include "engine/core/Debug.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    bool echo = true;
    bool capturing = false;
    std::vector<Debug::Line> captured;
    int errors = 0;
};

// Built on first use, so logging works even from the initialisers of other static objects.
LogState& State() {
    static LogState s;
    return s;
}

const char* Tag(Debug::Level level) {
    switch (level) {
        case Debug::Level::Info: return "[info] ";
        case Debug::Level::Warning: return "[warning] ";
        case Debug::Level::Error: return "[error] ";
    }
    return "";
}

// Holds the lock for the whole line, so lines from several threads do not mix.
void Write(Debug::Level level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Errors are counted whether or not a capture is running.
    if (level == Debug::Level::Error) ++s.errors;
    // The text need not end in a null character, so its length is passed to %.*s.
    const int n = static_cast<int>(text.size());
    if (s.echo) std::fprintf(stderr, "%s%.*s\n", Tag(level), n, text.data());
    if (s.file) {
        std::fprintf(s.file, "%s%.*s\n", Tag(level), n, text.data());
        // Flushed after every line, so the log is on file even if the program then crashes.
        std::fflush(s.file);
    }
    if (s.capturing) s.captured.push_back({level, std::string(text)});
}

}  // namespace

void Debug::Log(std::string_view text) { Write(Level::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(Level::Warning, text); }
void Debug::LogError(std::string_view text) { Write(Level::Error, text); }

bool Debug::SetLogFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    if (path.empty()) return true;
    // Mode "w" empties an existing file; later lines add to it while it stays open.
    s.file = std::fopen(path.c_str(), "w");
    return s.file != nullptr;
}

void Debug::SetEcho(bool toStderr) { State().echo = toStderr; }

// Starts from nothing: earlier lines and the error count are both cleared.
void Debug::StartCapture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.capturing = true;
    s.captured.clear();
    s.errors = 0;
}

// Keeps the captured lines, so they can be examined afterwards.
void Debug::StopCapture() { State().capturing = false; }

const std::vector<Debug::Line>& Debug::Captured() { return State().captured; }

bool Debug::CapturedContains(std::string_view text, Level level) {
    for (const Line& l : State().captured)
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}

// Counts whole-line matches at any level, where CapturedContains looks for a part of a line at one
// level.
int Debug::CapturedCount(std::string_view text) {
    int n = 0;
    for (const Line& l : State().captured)
        if (l.text == text) ++n;
    return n;
}

int Debug::ErrorCount() { return State().errors; }

}  // namespace engine
