// --seed makes a whole headless run repeat byte for byte; without it games seed from the clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "support/TempDir.h"

namespace {

TEST(SeedOption, ReadsAWholeNumberAndRefusesAnythingElse) {
    EXPECT_FALSE(app::ParseCommandLine({})->seed) << "no seed: the clock seeds";
    const auto r = app::ParseCommandLine({"--seed", "4294967295"});
    ASSERT_TRUE(r) << r.error().text();
    EXPECT_EQ(*r->seed, 4294967295u);
    // The value accepted above, 4294967295, is 2^32 - 1, so 4294967296 is the first that no longer
    // fits in 32 bits. 12x and 1.5 begin with valid digits: a parser that stopped at the first bad
    // character would accept them.
    for (const char* bad : {"-1", "4294967296", "12x", "", "1.5"}) {
        const auto e = app::ParseCommandLine({"--seed", bad});
        ASSERT_FALSE(e) << bad;
        EXPECT_NE(e.error().text().find("--seed needs"), std::string::npos) << e.error().text();
    }
    EXPECT_FALSE(app::ParseCommandLine({"--seed"}).ok());
}

// A file that cannot be opened gives an empty string, not an error, so callers must check for
// emptiness themselves.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

struct RunOutput {
    std::string log, screenshot;
};

// The script lets three games pass unplayed: each is lost to the boss and replayed (at 50 s
// the third runs: its interstitials held the game for a while).
RunOutput RunSeeded(const TempDir& dir, const std::string& name, const std::string& seed) {
    // Each run has a data directory of its own, so nothing one run saves there can reach the next.
    const std::string data = dir.File(name);
    std::system(("mkdir -p " + data).c_str());
    TempDir::Write(data + "/prefs.txt",
                   "munchlane-prefs 1\nint\tmaxScore\t5\nint\tfirstLeft\t0\nint\tfirstRight\t0\n");
    const std::string log = dir.File(name + ".log"), shot = dir.File(name + ".png");
    // seed goes in unaltered, so it must bring its own leading space, as in " --seed 42".
    const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \"") + MUNCHLANE_BINARY +
                            "\" --headless --scene play --input " MUNCHLANE_SOURCE_DIR
                            "/tools/paths/seeded_games.txt --seconds 50 --data-dir " +
                            data + " --log " + log + " --screenshot " + shot + seed + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return {Slurp(log), Slurp(shot)};
}

TEST(SeedOption, TheSameSeedRepeatsTheRunByteForByteAndAnotherSeedDoesNot) {
    TempDir dir;
    const RunOutput a = RunSeeded(dir, "a", " --seed 42");
    const RunOutput b = RunSeeded(dir, "b", " --seed 42");
    const RunOutput c = RunSeeded(dir, "c", " --seed 43");
    // Two missing files would both read as empty and compare equal, so emptiness is ruled out
    // first.
    ASSERT_FALSE(a.log.empty());
    ASSERT_FALSE(a.screenshot.empty());
    EXPECT_NE(a.log.find("over 3"), std::string::npos) << "the run should hold more than one game";
    EXPECT_EQ(a.log, b.log);
    EXPECT_TRUE(a.screenshot == b.screenshot) << "the final screenshots differ";
    // Fails only when log and screenshot both match; a difference in either one is enough.
    EXPECT_FALSE(a.log == c.log && a.screenshot == c.screenshot) << "another seed plays other games";
}

}  // namespace
