#include "platform/adnetwork/AdNetworkSettings.h"

#include <functional>
#include <map>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/Decimal.h"
#include "engine/core/Quote.h"
#include "engine/core/Services.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SettingsText.h"

namespace adnetwork {

namespace {

// Seconds: finite and not negative (timers built on them must end).
bool ParseSeconds(std::string_view text, float& out) {
    const engine::Parsed<float> v = engine::ParseDecimal<float>(text);
    if (!v || *v < 0) return false;
    out = *v;
    return true;
}

bool ParseNumber(std::string_view text, double& out) {
    const engine::Parsed<double> v = engine::ParseDecimal<double>(text);
    if (v) out = *v;
    return v.ok();
}

bool ParseBool(std::string_view text, bool& out) {
    if (text == "true" || text == "1") return out = true, true;
    if (text == "false" || text == "0") return out = false, true;
    return false;
}

using Setter = std::function<bool(AdNetworkSettings&, std::string_view)>;

const std::map<std::string, Setter, std::less<>>& Setters() {
    static const std::map<std::string, Setter, std::less<>> setters = {
        {"appId", [](AdNetworkSettings& s, std::string_view v) { return s.appId = v, true; }},
        {"bannerUnitId", [](AdNetworkSettings& s, std::string_view v) { return s.bannerUnitId = v, true; }},
        {"interstitialUnitId",
         [](AdNetworkSettings& s, std::string_view v) { return s.interstitialUnitId = v, true; }},
        {"rewardedUnitId",
         [](AdNetworkSettings& s, std::string_view v) { return s.rewardedUnitId = v, true; }},
        {"loadSeconds",
         [](AdNetworkSettings& s, std::string_view v) { return ParseSeconds(v, s.loadSeconds); }},
        {"failLoads", [](AdNetworkSettings& s, std::string_view v) { return ParseBool(v, s.failLoads); }},
        {"failMessage", [](AdNetworkSettings& s, std::string_view v) { return s.failMessage = v, true; }},
        {"rewardSeconds",
         [](AdNetworkSettings& s, std::string_view v) { return ParseSeconds(v, s.rewardSeconds); }},
        {"autoCloseSeconds",
         [](AdNetworkSettings& s, std::string_view v) { return ParseSeconds(v, s.autoCloseSeconds); }},
        {"rewardType", [](AdNetworkSettings& s, std::string_view v) { return s.rewardType = v, true; }},
        {"rewardAmount",
         [](AdNetworkSettings& s, std::string_view v) { return ParseNumber(v, s.rewardAmount); }},
    };
    return setters;
}

}  // namespace

AdNetworkSettings& AdNetworkSettings::Current() {
    // Read once per Engine, from its resources.
    auto& current = engine::Services::ValueOf<AdNetworkSettings, std::optional<AdNetworkSettings>>();
    if (current) return *current;
    current = [] {
        auto file = engine::Resources::Load<engine::TextAsset>("adnetwork/settings");
        if (!file) {
            engine::Debug::LogWarning(
                "Ad network: no settings resource \"adnetwork/settings\"; using defaults");
            return AdNetworkSettings{};
        }
        engine::Parsed<AdNetworkSettings> settings = Parse(file->text, "adnetwork/settings");
        engine::LogParseFaults(settings, "Ad network settings ");
        return std::move(settings).value();
    }();
    return *current;
}

engine::Parsed<AdNetworkSettings> AdNetworkSettings::Parse(std::string_view text, std::string_view sourceName) {
    engine::Parsed<std::vector<engine::SettingsEntry>> entries = engine::ParseSettingsText(text, sourceName);
    engine::Parsed<AdNetworkSettings> settings = AdNetworkSettings{};
    settings.TakeSkips(std::move(entries));
    const std::string source(sourceName);
    for (const engine::SettingsEntry& e : *entries) {
        const auto it = Setters().find(e.key);
        if (it == Setters().end()) {
            settings.Skip({"unknown key " + engine::Quote(e.key), source, e.line});
        } else if (!it->second(*settings, e.value)) {
            settings.Skip({"bad value for \"" + e.key + "\"", source, e.line});
        }
    }
    return settings;
}

}  // namespace adnetwork
