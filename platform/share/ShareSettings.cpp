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
    current = [] {
        auto file = engine::Resources::Load<engine::TextAsset>("share/settings");
        if (!file) {
            engine::Debug::LogWarning(
                "share: no settings resource \"share/settings\"; the default text is empty");
            return ShareSettings{};
        }
        engine::Parsed<ShareSettings> settings = Parse(file->text, "share/settings");
        engine::LogParseFaults(settings, {});
        return std::move(settings).value();
    }();
    return *current;
}

engine::Parsed<ShareSettings> ShareSettings::Parse(std::string_view text, std::string_view sourceName) {
    engine::Parsed<std::vector<engine::SettingsEntry>> entries = engine::ParseSettingsText(text, sourceName);
    engine::Parsed<ShareSettings> settings = ShareSettings{};
    settings.TakeSkips(std::move(entries));
    for (const engine::SettingsEntry& e : *entries) {
        if (e.key == "shortLinkBase")
            settings->shortLinkBase = e.value;
        else if (e.key == "appStoreChinaLink")
            settings->appStoreChinaLink = e.value;
        else
            settings.Skip({"unknown key \"" + e.key + "\"", std::string(sourceName), e.line});
    }
    return settings;
}
