#include "platform/share/ShareSettings.h"

#include "engine/core/Debug.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SettingsText.h"

const ShareSettings& ShareSettings::Current() {
    static const ShareSettings current = [] {
        auto file = engine::Resources::Load<engine::TextAsset>("share/settings");
        if (!file) {
            engine::Debug::LogWarning("share: no settings resource \"share/settings\"; the default text is empty");
            return ShareSettings{};
        }
        engine::Parsed<ShareSettings> settings = Parse(file->text, "share/settings");
        engine::LogParseFaults(settings, {});
        return std::move(settings).value();
    }();
    return current;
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
