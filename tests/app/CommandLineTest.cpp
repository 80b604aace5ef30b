/*
 * Tests the command line at two levels. The first tests call ParseCommandLine directly and look at
 * the options or the error text; the later ones start the built program through the shell and
 * judge it by its exit code and by the files it leaves. Those runs use a temporary data folder and
 * dummy video and audio drivers, so they need neither a screen nor a sound device.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/CommandLine.h"
#include "support/TempDir.h"

namespace {

// The values are set in one call, so an option that swallowed its neighbour's value would show up
// here.
TEST(CommandLine, ReadsEveryOption) {
    const auto r = app::ParseCommandLine({"--data-dir", "/tmp/d",     "--headless",   "--frame-dt", "0.02",
                                          "--size",     "1280x720",   "--seconds",    "300",        "--scene",
                                          "play",       "--lang",     "ar",           "--offline",  "--input",
                                          "in.txt",     "--autoplay", "--screenshot", "s.png",      "--log",
                                          "l.txt",      "--platform", "android"});
    ASSERT_TRUE(r) << r.error().text();
    const app::Options& o = *r;
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_TRUE(o.headless);
    EXPECT_FLOAT_EQ(o.frameDt, 0.02f);
    EXPECT_EQ(o.width, 1280);
    EXPECT_EQ(o.height, 720);
    EXPECT_DOUBLE_EQ(*o.seconds, 300);
    EXPECT_EQ(o.scene, "play");
    EXPECT_EQ(o.lang, "ar");
    EXPECT_TRUE(o.offline);
    EXPECT_EQ(o.inputFile, "in.txt");
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_EQ(o.logFile, "l.txt");
    EXPECT_EQ(o.platform, "android");
}

// Arguments that must be refused, with a part of the message they must give.
struct BadArgs {
    std::vector<std::string> args;
    const char* error;
};

class CommandLineErrors : public ::testing::TestWithParam<BadArgs> {};

TEST_P(CommandLineErrors, GiveOneLine) {
    const auto r = app::ParseCommandLine(GetParam().args);
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().text().find(GetParam().error), std::string::npos) << r.error().text();
    // The message has to stay on one line even when the argument itself contains a line break, as
    // in the last row of the first table.
    EXPECT_EQ(r.error().text().find('\n'), std::string::npos);
}

// The last row holds a line break and an escape sequence for the terminal. The message must show
// them spelled out as \n and \x1b, so that printing it neither splits the line nor controls the
// terminal.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineErrors,
    ::testing::Values(
        BadArgs{{"--bogus"}, "unknown option \"--bogus\""}, BadArgs{{"--size", "720"}, "--size needs WxH"},
        BadArgs{{"--size", "0x0"}, "--size needs WxH"}, BadArgs{{"--frame-dt", "-1"}, "--frame-dt"},
        BadArgs{{"--seconds"}, "--seconds"}, BadArgs{{"--lang", "fr"}, "--lang needs en, zh or ar"},
        BadArgs{{"--platform", "amiga"}, "--platform needs"}, BadArgs{{"--scene"}, "--scene needs a value"},
        BadArgs{{"--bogus\n\x1b[2J"}, "unknown option \"--bogus\\n\\x1b[2J\""}));

// Numbers that are not finite, or out of range once converted to the type the run uses:
// each would hang the run, run it forever or pick the wrong scene.
INSTANTIATE_TEST_SUITE_P(
    Numbers, CommandLineErrors,
    ::testing::Values(BadArgs{{"--frame-dt", "nan"}, "--frame-dt needs seconds"},
                      BadArgs{{"--frame-dt", "1e-50"}, "--frame-dt needs seconds"},
                      BadArgs{{"--frame-dt", "0"}, "--frame-dt needs seconds"},
                      BadArgs{{"--frame-dt", "inf"}, "--frame-dt needs seconds"},
                      BadArgs{{"--frame-dt", "0x1p-4"}, "--frame-dt needs seconds"},
                      BadArgs{{"--seconds", "nan"}, "--seconds needs seconds"},
                      BadArgs{{"--seconds", "inf"}, "--seconds needs seconds"},
                      BadArgs{{"--seconds", "1e400"}, "--seconds needs seconds"},
                      BadArgs{{"--seconds", "-1"}, "--seconds needs seconds"},
                      BadArgs{{"--scene", "4294967296"}, "--scene needs a name or a build index"},
                      BadArgs{{"--scene", "-1"}, "--scene needs a name or a build index"},
                      BadArgs{{"--scene", "99999999999999999999999"}, "--scene needs a name"}));

// The counterpart of the refused numbers: exponents and a missing leading zero are fine, and
// 2147483647, the largest 32-bit signed int, is still accepted as a scene index while 4294967296
// is not.
TEST(CommandLine, AcceptsPlainNumbersInRange) {
    const auto r = app::ParseCommandLine({"--frame-dt", "1e-4", "--seconds", ".5", "--scene", "2147483647"});
    ASSERT_TRUE(r) << r.error().text();
    EXPECT_FLOAT_EQ(r->frameDt, 1e-4f);
    EXPECT_DOUBLE_EQ(*r->seconds, 0.5);
    EXPECT_EQ(r->scene, "2147483647");
}

// Returns the program's exit code, or -1 when the shell did not exit normally. The arguments go to
// the shell unquoted, so they are split at spaces.
int RunBinary(const std::string& args) {
    const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + MUNCHLANE_BINARY +
                            " " + args + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Expects 0 for a run that did its job, including --help, and 2 for one refused because of its
// options, script or scene.
TEST(Munchlane, ExitCodes) {
    TempDir dir;
    // "jump" is not an event the script reader accepts, so the run must be refused instead of
    // skipping the line.
    TempDir::Write(dir.File("bad.txt"), "0.5 jump 1 2\n");
    TempDir::Write(dir.File("good.txt"), "0.1 down 0.5 0.5\n0.2 up\n0.3 quit\n");
    // Points the runs at the temporary folder, which keeps them away from the player's own data.
    const std::string data = " --data-dir " + dir.path().string();
    EXPECT_EQ(RunBinary("--headless --seconds 1 --scene empty" + data), 0);
    EXPECT_EQ(RunBinary("--bogus"), 2);
    EXPECT_EQ(RunBinary("--help"), 0);
    EXPECT_EQ(RunBinary("--headless --input " + dir.File("bad.txt") + data), 2);
    EXPECT_EQ(RunBinary("--headless --input " + dir.File("missing.txt") + data), 2);
    EXPECT_EQ(RunBinary("--headless --scene nowhere --seconds 1" + data), 2);
    // There is no --seconds here: the script's quit at 0.3 s is what ends the run.
    EXPECT_EQ(RunBinary("--headless --scene empty --input " + dir.File("good.txt") + data), 0)
        << "quit ends the run";
    EXPECT_EQ(RunBinary("--headless --input " + dir.path().string() + data), 2) << "a folder is no script";
    EXPECT_EQ(RunBinary("--headless --frame-dt nan" + data), 2);
}

// --seconds 0 loads, draws the first frame for the screenshot and stops: no time passes, so
// the script's event at 0.5 s never comes (with --seconds 1 it does, and is logged).
TEST(Munchlane, ZeroSecondsStopsAfterTheFirstFrame) {
    TempDir dir;
    // The button doesn't exist on purpose. The attempt to click it leaves its name in the log,
    // which shows whether the event was reached.
    TempDir::Write(dir.File("late.txt"), "0.5 click NoSuchButton\n");
    for (const char* seconds : {"0", "1"}) {
        SCOPED_TRACE(seconds);
        // Log and picture carry the seconds in their names, so the second run can't pass on files
        // left by the first.
        const std::string log = dir.File(std::string("run") + seconds + ".log");
        const std::string shot = dir.File(std::string("shot") + seconds + ".png");
        // The failed click is merely logged; the exit code is 0 for both runs.
        EXPECT_EQ(RunBinary(std::string("--headless --scene empty --seconds ") + seconds + " --input " +
                            dir.File("late.txt") + " --log " + log + " --screenshot " + shot +
                            " --data-dir " + dir.path().string()),
                  0);
        // The picture must exist even with zero seconds, since the first frame is still drawn.
        EXPECT_TRUE(std::filesystem::exists(shot));
        const bool eventSeen = TempDir::Read(log).find("NoSuchButton") != std::string::npos;
        EXPECT_EQ(eventSeen, std::string(seconds) == "1");
    }
}

}  // namespace
