#pragma once
#include <string>
#include <string_view>

#include "engine/core/Parsed.h"

namespace adnetwork {

// The account ids and the stand-in network's behaviour. Read on first use from the resource
// "adnetwork/settings" (lines "key = value"); the shipped file holds placeholder ids only.
struct AdNetworkSettings {
    std::string appId;
    std::string bannerUnitId;
    std::string interstitialUnitId;
    std::string rewardedUnitId;  // empty: no rewarded unit configured
    float loadSeconds = 1.0f;    // real seconds a load takes before it reports
    bool failLoads = false;      // every load fails (tests, offline look)
    std::string failMessage = "No fill";
    float rewardSeconds = 5.0f;     // a rewarded video closed earlier earns nothing
    float autoCloseSeconds = 0.0f;  // a full-screen ad closes by itself after this; 0: never
    std::string rewardType = "coins";
    double rewardAmount = 1.0;

    static AdNetworkSettings& Current();
    // Always gives settings; unknown keys and unreadable values are skipped and reported.
    static engine::Parsed<AdNetworkSettings> Parse(std::string_view text, std::string_view sourceName);
};

}  // namespace adnetwork
