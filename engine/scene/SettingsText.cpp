#include "engine/scene/SettingsText.h"

#include "engine/core/Debug.h"
#include "engine/scene/FieldTraits.h"

namespace engine {

std::vector<SettingsEntry> ParseSettingsText(std::string_view text, std::string_view sourceName) {
    std::vector<SettingsEntry> entries;
    int lineNumber = 0;
    for (std::string_view line : detail::SplitList(text, '\n')) {
        ++lineNumber;
        line = detail::Trim(line);
        if (line.empty() || line.front() == '#') continue;
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            Debug::LogWarning(std::string(sourceName) + ":" + std::to_string(lineNumber) +
                              ": expected \"key = value\"");
            continue;
        }
        entries.push_back({std::string(detail::Trim(line.substr(0, eq))),
                           std::string(detail::Trim(line.substr(eq + 1))), lineNumber});
    }
    return entries;
}

}  // namespace engine
