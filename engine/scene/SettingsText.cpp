/*
 * Splits a settings text into key and value entries, collecting faulty lines as skips in the
 * result instead of failing.
 */
#include "engine/scene/SettingsText.h"

#include "engine/scene/FieldTraits.h"

namespace engine {

Parsed<std::vector<SettingsEntry>> ParseSettingsText(std::string_view text, std::string_view sourceName) {
    Parsed<std::vector<SettingsEntry>> entries = std::vector<SettingsEntry>{};
    int lineNumber = 0;
    for (std::string_view line : detail::SplitList(text, '\n')) {
        // Counted before blank lines and comments are skipped, so numbers match the source.
        ++lineNumber;
        line = detail::Trim(line);
        if (line.empty() || line.front() == '#') continue;
        // The first '=' splits: "a = b = c" gives key "a" and value "b = c".
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            entries.Skip({"expected \"key = value\"", std::string(sourceName), lineNumber});
            continue;
        }
        entries->push_back({std::string(detail::Trim(line.substr(0, eq))),
                            std::string(detail::Trim(line.substr(eq + 1))), lineNumber});
    }
    return entries;
}

}  // namespace engine
