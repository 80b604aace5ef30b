#include "platform/adnetwork/AdNetworkSettings.h"

#include <functional>
#include <map>

#include "engine/core/Debug.h"
#include "engine/core/Decimal.h"
#include "engine/core/Quote.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Resources.h"

namespace adnetwork {

namespace {

// Seconds: finite and not negative (timers built on them must end).
bool ParseSeconds(std::string_view text, float& out) {
    float v = 0;
    if (!engine::ParseDecimal(text, v) || v < 0) return false;
    out = v;
    return true;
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
         [](AdNetworkSettings& s, std::string_view v) { return engine::ParseDecimal(v, s.rewardAmount); }},
    };
    return setters;
}

}  // namespace

AdNetworkSettings& AdNetworkSettings::Current() {
    static AdNetworkSettings current = [] {
        auto file = engine::Resources::Load<engine::TextAsset>("adnetwork/settings");
        if (!file) {
            engine::Debug::LogWarning(
                "Ad network: no settings resource \"adnetwork/settings\"; using defaults");
            return AdNetworkSettings{};
        }
        return Parse(file->text, "adnetwork/settings");
    }();
    return current;
}

AdNetworkSettings AdNetworkSettings::Parse(std::string_view text, std::string_view sourceName) {
    AdNetworkSettings settings;
    int lineNumber = 0;
    for (std::string_view line : engine::detail::SplitList(text, '\n')) {
        ++lineNumber;
        line = engine::detail::Trim(line);
        if (line.empty() || line.front() == '#') continue;
        const std::string where = std::string(sourceName) + ":" + std::to_string(lineNumber);
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            engine::Debug::LogWarning("Ad network settings " + where + ": expected \"key = value\"");
            continue;
        }
        const std::string_view key = engine::detail::Trim(line.substr(0, eq));
        const std::string_view value = engine::detail::Trim(line.substr(eq + 1));
        const auto it = Setters().find(key);
        if (it == Setters().end()) {
            engine::Debug::LogWarning("Ad network settings " + where + ": unknown key " + engine::Quote(key));
        } else if (!it->second(settings, value)) {
            engine::Debug::LogWarning("Ad network settings " + where + ": bad value for \"" +
                                      std::string(key) + "\"");
        }
    }
    return settings;
}

}  // namespace adnetwork
