// The ad network's settings file: any text gives settings the network can run with.
#include <cmath>

#include "platform/adnetwork/AdNetworkSettings.h"
#include "support/FuzzSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUp();
    const adnetwork::AdNetworkSettings s =
        adnetwork::AdNetworkSettings::Parse(fuzz::Text(data, size), "fuzz");
    for (const double seconds : {double(s.loadSeconds), double(s.rewardSeconds), double(s.autoCloseSeconds)})
        fuzz::Require(std::isfinite(seconds) && seconds >= 0, "times are finite and not negative");
    fuzz::Require(std::isfinite(s.rewardAmount), "the reward amount is finite");
    return 0;
}
