#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/platform/PlayerPrefs.h"
#include "support/TempDir.h"

namespace {

// The shipped program, headless, with the bot: five minutes of game time must include an
// eater burst with its swap (22 points) and no error, whether the game scene is started
// directly or reached through the logo and the start-up scene (whose ad network then draws
// its full-screen ads above the game's canvas).
TEST(AutoplayRunTest, FiveMinutesOfHeadlessAutoplayReachAnEaterBurstWithoutErrors) {
    for (const char* start : {"--scene play", ""}) {
        TempDir dir;
        const std::string log = dir.File("log.txt");
        const std::string command = std::string("\"") + MUNCHLANE_BINARY + "\" --headless " + start +
                                    " --autoplay --seconds 300 --data-dir \"" + dir.path().string() + "\" --log \"" +
                                    log + "\" 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << start;

        const std::string text = TempDir::Read(log);
        EXPECT_NE(text.find("[info] Show Ads 1"), std::string::npos) << start;
        EXPECT_EQ(text.find("[error]"), std::string::npos) << start << text;
        engine::PlayerPrefs::Open(dir.File("prefs.txt"));
        EXPECT_GE(engine::PlayerPrefs::GetInt("maxScore"), 22) << start;
    }
}

}  // namespace
