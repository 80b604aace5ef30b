/*
 * Turns settings text into a filled struct and keeps the result for later readers. Current loads
 * the resource on its first call and hands the text to Parse, which looks each key up in a table
 * of setters. A setter converts the value, writes its field and tells whether the value was
 * readable; fields that no entry sets keep the defaults of the struct.
 */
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
    // Parsing goes into a local so that a refused value never reaches the setting: "-1" is a
    // number but fails the sign test, and loadSeconds stays at its default of 1.
    float v = 0;
    if (!engine::ParseDecimal(text, v) || v < 0) return false;
    out = v;
    return true;
}

// The result tells whether the text was understood, not the flag itself: "0" stores false and
// returns true. The match is exact, so "True" is refused and leaves the flag alone.
bool ParseBool(std::string_view text, bool& out) {
    if (text == "true" || text == "1") return out = true, true;
    if (text == "false" || text == "0") return out = false, true;
    return false;
}

using Setter = std::function<bool(AdNetworkSettings&, std::string_view)>;

// The table is built on the first call and shared afterwards. Text settings accept any value, even
// an empty one; only the setters that parse can refuse. A new setting needs an entry here, or its
// key is reported as unknown.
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
         [](AdNetworkSettings& s, std::string_view v) { return engine::ParseDecimal(v, s.rewardAmount); }},
    };
    return setters;
}

}  // namespace

AdNetworkSettings& AdNetworkSettings::Current() {
    // Read once per Engine, from its resources.
    auto& current = engine::Services::ValueOf<AdNetworkSettings, std::optional<AdNetworkSettings>>();
    // Defaults are stored too, so a missing resource is looked up and warned about once and not on
    // each call. The returned reference points into this stored value.
    if (current) return *current;
    current = [] {
        auto file = engine::Resources::Load<engine::TextAsset>("adnetwork/settings");
        if (!file) {
            engine::Debug::LogWarning(
                "Ad network: no settings resource \"adnetwork/settings\"; using defaults");
            return AdNetworkSettings{};
        }
        return Parse(file->text, "adnetwork/settings");
    }();
    return *current;
}

AdNetworkSettings AdNetworkSettings::Parse(std::string_view text, std::string_view sourceName) {
    AdNetworkSettings settings;
    // Entries are applied in the order they arrive, so if a key comes twice, the later readable
    // value stands.
    for (const engine::SettingsEntry& e : engine::ParseSettingsText(text, sourceName)) {
        // Gives warnings a place to look, such as "adnetwork/settings:3" for the third line.
        const std::string where = std::string(sourceName) + ":" + std::to_string(e.line);
        const auto it = Setters().find(e.key);
        // The setter runs inside the second condition, so a good value is already stored when the
        // chain ends without a warning.
        if (it == Setters().end()) {
            engine::Debug::LogWarning("Ad network settings " + where + ": unknown key " + engine::Quote(e.key));
        } else if (!it->second(settings, e.value)) {
            engine::Debug::LogWarning("Ad network settings " + where + ": bad value for \"" + e.key + "\"");
        }
    }
    return settings;
}

}  // namespace adnetwork
