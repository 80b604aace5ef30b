#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Parsed.h"

namespace engine {

// One "key = value" line of a settings file, with its line number for messages.
struct SettingsEntry {
    std::string key;
    std::string value;
    int line = 0;
};

// Reads a settings text: "key = value" lines, blank lines and '#' comments skipped, keys and
// values trimmed. A line without '=' is skipped and reported with the source's name and line.
Parsed<std::vector<SettingsEntry>> ParseSettingsText(std::string_view text, std::string_view sourceName);

}  // namespace engine
