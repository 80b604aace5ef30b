#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One "key = value" line of a settings file, with its line number for messages.
struct SettingsEntry {
    std::string key;
    std::string value;
    int line = 0;
};

// Reads a settings text: "key = value" lines, blank lines and '#' comments skipped, keys and
// values trimmed. A line without '=' is logged with the source's name and line, and skipped.
std::vector<SettingsEntry> ParseSettingsText(std::string_view text, std::string_view sourceName);

}  // namespace engine
