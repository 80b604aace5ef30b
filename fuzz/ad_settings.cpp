// The ad network's settings file: any text gives settings the network can run with.
#include <cmath>

#include "platform/adnetwork/AdNetworkSettings.h"
#include "support/FuzzSetup.h"

// No input may be refused as a whole: lines that cannot be used are listed as skipped, with the
// source name passed to Parse and a line number counted from 1.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUp();
    const auto parsed = adnetwork::AdNetworkSettings::Parse(fuzz::Text(data, size), "fuzz");
    fuzz::Require(parsed.ok(), "any text gives settings");
    for (const engine::ParseError& skipped : parsed.skipped())
        fuzz::Require(skipped.source == "fuzz" && skipped.line > 0, "a skipped line is named");
    const adnetwork::AdNetworkSettings& s = *parsed;
    // Infinity would pass the test for not being negative, so finiteness is tested as well.
    for (const double seconds : {double(s.loadSeconds), double(s.rewardSeconds), double(s.autoCloseSeconds)})
        fuzz::Require(std::isfinite(seconds) && seconds >= 0, "times are finite and not negative");
    fuzz::Require(std::isfinite(s.rewardAmount), "the reward amount is finite");
    return 0;
}
