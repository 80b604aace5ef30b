// The ad network's timers come from its settings file: a time that is not a plain finite
// number of seconds (found by fuzzing: "nan", "inf", "-1") is refused and the default kept.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "platform/adnetwork/AdNetworkSettings.h"

namespace {

class AdSettingsNumbers : public ::testing::TestWithParam<const char*> {};

TEST_P(AdSettingsNumbers, AreRefusedAndTheDefaultsKept) {
    const std::string value = GetParam();
    engine::Debug::StartCapture();
    const auto s = adnetwork::AdNetworkSettings::Parse(
        "loadSeconds = " + value + "\nrewardSeconds = " + value + "\nautoCloseSeconds = " + value +
            "\nrewardAmount = " + value + "\nappId = kept\n",
        "settings");
    const adnetwork::AdNetworkSettings defaults;
    EXPECT_EQ(s.loadSeconds, defaults.loadSeconds);
    EXPECT_EQ(s.rewardSeconds, defaults.rewardSeconds);
    EXPECT_EQ(s.autoCloseSeconds, defaults.autoCloseSeconds);
    EXPECT_EQ(s.appId, "kept");
    int warnings = 0;
    for (const auto& line : engine::Debug::Captured())
        warnings += line.level == engine::Debug::Level::Warning;
    EXPECT_GE(warnings, 3);
    engine::Debug::StopCapture();
}

INSTANTIATE_TEST_SUITE_P(Values, AdSettingsNumbers,
                         ::testing::Values("nan", "inf", "-1", "1e40", "0x10", "1e400"));

TEST(AdSettings, PlainSecondsRead) {
    const auto s = adnetwork::AdNetworkSettings::Parse(
        "loadSeconds = 0.25\nautoCloseSeconds = 3\nrewardAmount = -2.5\n", "settings");
    EXPECT_FLOAT_EQ(s.loadSeconds, 0.25f);
    EXPECT_FLOAT_EQ(s.autoCloseSeconds, 3.0f);
    EXPECT_DOUBLE_EQ(s.rewardAmount, -2.5);
}

}  // namespace
