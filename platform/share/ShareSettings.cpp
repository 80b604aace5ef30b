/*
 * Turns the text resource with the share links into a struct and keeps the result with the
 * engine's services. Current loads and parses on the first call and hands out the stored copy
 * afterwards.
 */
#include "platform/share/ShareSettings.h"

#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/Services.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SettingsText.h"

const ShareSettings& ShareSettings::Current() {
    // Read once per Engine, from its resources.
    auto& current = engine::Services::ValueOf<ShareSettings, std::optional<ShareSettings>>();
    if (current) return *current;
    // Defaults are stored for a missing resource too, so the load isn't tried again and the
    // warning appears once.
    current = [] {
        auto file = engine::Resources::Load<engine::TextAsset>("share/settings");
        if (!file) {
            engine::Debug::LogWarning(
                "share: no settings resource \"share/settings\"; the default text is empty");
            return ShareSettings{};
        }
        return Parse(file->text, "share/settings");
    }();
    return *current;
}

ShareSettings ShareSettings::Parse(std::string_view text, std::string_view sourceName) {
    ShareSettings settings;
    for (const engine::SettingsEntry& e : engine::ParseSettingsText(text, sourceName)) {
        // Entries are applied in order, so of two entries with the same key the later one wins.
        if (e.key == "shortLinkBase") settings.shortLinkBase = e.value;
        else if (e.key == "appStoreChinaLink") settings.appStoreChinaLink = e.value;
        else engine::Debug::LogWarning(std::string(sourceName) + ":" + std::to_string(e.line) + ": unknown key \"" + e.key + "\"");
    }
    return settings;
}
