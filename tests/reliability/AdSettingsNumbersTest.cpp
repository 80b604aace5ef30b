// The ad network's timers come from its settings file: a time that is not a plain finite
// number of seconds (found by fuzzing: "nan", "inf", "-1") is refused and the default kept.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "platform/adnetwork/AdNetworkSettings.h"

namespace {

class AdSettingsNumbers : public ::testing::TestWithParam<const char*> {};

TEST_P(AdSettingsNumbers, AreRefusedAndTheDefaultsKept) {
    const std::string value = GetParam();
    const auto parsed = adnetwork::AdNetworkSettings::Parse(
        "loadSeconds = " + value + "\nrewardSeconds = " + value + "\nautoCloseSeconds = " + value +
            "\nrewardAmount = " + value + "\nappId = kept\n",
        "settings");
    ASSERT_TRUE(parsed);
    const adnetwork::AdNetworkSettings& s = *parsed;
    const adnetwork::AdNetworkSettings defaults;
    EXPECT_EQ(s.loadSeconds, defaults.loadSeconds);
    EXPECT_EQ(s.rewardSeconds, defaults.rewardSeconds);
    EXPECT_EQ(s.autoCloseSeconds, defaults.autoCloseSeconds);
    EXPECT_EQ(s.appId, "kept");
    EXPECT_GE(parsed.skipped().size(), 3u) << "each refused time is reported";
}

INSTANTIATE_TEST_SUITE_P(Values, AdSettingsNumbers,
                         ::testing::Values("nan", "inf", "-1", "1e40", "0x10", "1e400"));

TEST(AdSettings, PlainSecondsRead) {
    const auto parsed = adnetwork::AdNetworkSettings::Parse(
        "loadSeconds = 0.25\nautoCloseSeconds = 3\nrewardAmount = -2.5\n", "settings");
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(parsed.skipped().empty());
    const adnetwork::AdNetworkSettings& s = *parsed;
    EXPECT_FLOAT_EQ(s.loadSeconds, 0.25f);
    EXPECT_FLOAT_EQ(s.autoCloseSeconds, 3.0f);
    EXPECT_DOUBLE_EQ(s.rewardAmount, -2.5);
}

}  // namespace
