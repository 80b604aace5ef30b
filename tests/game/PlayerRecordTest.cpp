/*
 * Checks how DataModel loads the player's record from PlayerPrefs, when it writes it back, and
 * what a new game changes in it. Opening the same file again drops unsaved values from memory, so
 * a value read after that is one that was really stored. DataModel is shared within an engine and
 * reads the preferences when first used, so each test prepares the file before its first call to
 * Instance.
 */
#include <gtest/gtest.h>

#include "GameScene.h"
#include "engine/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/DataModel.h"
#include "game/GameMgr.h"
#include "support/TempDir.h"

using engine::PlayerPrefs;

namespace {

// One stored file and the record expected from it. The rows below fill the fields by position, so
// a new field must keep their order.
struct Stored {
    const char* name;
    bool written;  // false: the file has no entries
    int maxScore, firstLeft, firstRight, gameTimes, storeReviewTimes;
    bool sameVersion;
    // What the record reads.
    int wantMax;
    bool wantLeft, wantRight;
    int wantGameTimes, wantReviews;
};

// Each test has an Engine of its own, so the record is first read in the test.
class PlayerRecordLoadTest : public ::testing::TestWithParam<Stored> {
protected:
    TempDir dir;
    engine::Engine e;
};

TEST_P(PlayerRecordLoadTest, LoadsWithDefaultsAndRestartsTheCountersForANewVersion) {
    const Stored& p = GetParam();
    const std::string file = dir.File("prefs.txt");
    PlayerPrefs::Open(file);
    // When nothing is written the file is still saved, but empty, and the record has to fall back
    // to its defaults.
    if (p.written) {
        PlayerPrefs::SetInt("maxScore", p.maxScore);
        PlayerPrefs::SetInt("firstLeft", p.firstLeft);
        PlayerPrefs::SetInt("firstRight", p.firstRight);
        PlayerPrefs::SetInt("gameTimes", p.gameTimes);
        PlayerPrefs::SetInt("storeReviewTimes", p.storeReviewTimes);
        // Any text other than the running version makes the record take the app as updated.
        PlayerPrefs::SetString("lastAppversion", p.sameVersion ? engine::Application::version() : "0.0.1");
    }
    PlayerPrefs::Save();
    // Opened again so that the record loads what the file holds and not what is left in memory.
    PlayerPrefs::Open(file);

    DataModel& record = DataModel::Instance();
    EXPECT_EQ(record.maxScore(), p.wantMax);
    EXPECT_EQ(record.firstLeft(), p.wantLeft);
    EXPECT_EQ(record.firstRight(), p.wantRight);
    EXPECT_EQ(record.gameTimes(), p.wantGameTimes);
    EXPECT_EQ(record.storeReviewTimes(), p.wantReviews);
    EXPECT_EQ(record.curScore(), 0);

    record.Saving();
    PlayerPrefs::Open(file);
    EXPECT_EQ(PlayerPrefs::GetString("lastAppversion"), engine::Application::version());
    // No row expects -100, so an entry that was never saved cannot pass as a right value.
    EXPECT_EQ(PlayerPrefs::GetInt("maxScore", -100), p.wantMax);
    EXPECT_EQ(PlayerPrefs::GetInt("firstLeft", -100), p.wantLeft ? 1 : 0);
    EXPECT_EQ(PlayerPrefs::GetInt("gameTimes", -100), p.wantGameTimes);
}

// A guide step is still ahead only when its entry is 1 or missing, so 2 and -1 both read as done.
// After an update the counters 4 and 1 go back to 0, while the best of 7 and the guide steps stay.
INSTANTIATE_TEST_SUITE_P(
    Files, PlayerRecordLoadTest,
    ::testing::Values(Stored{"FirstLaunch", false, 0, 0, 0, 0, 0, false, 0, true, true, 0, 0},
                      Stored{"Returning", true, 7, 0, 1, 4, 1, true, 7, false, true, 4, 1},
                      Stored{"AnyValueButOneIsDone", true, 7, 2, -1, 4, 1, true, 7, false, false, 4, 1},
                      Stored{"UpdatedApp", true, 7, 0, 1, 4, 1, false, 7, false, true, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class PlayerRecordSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        file = dir.File("prefs.txt");
        PlayerPrefs::Open(file);
        PlayerPrefs::SetInt("maxScore", 5);
        // The current version is stored so that loading does not take the app as updated.
        PlayerPrefs::SetString("lastAppversion", engine::Application::version());
        PlayerPrefs::Save();
    }
    // Although const, this replaces the preferences in memory, so an unsaved value is gone after
    // the call.
    int StoredBest() const {
        PlayerPrefs::Open(file);
        return PlayerPrefs::GetInt("maxScore", -1);
    }
    TempDir dir;
    engine::Engine e;
    std::string file;
};

TEST_F(PlayerRecordSaveTest, ACurrentScoreSavesOnlyWhenItBeatsTheBest) {
    DataModel& record = DataModel::Instance();
    // The record holds its own best of 5, so this 99 does not affect its comparison; it only shows
    // up in the file if something saves.
    PlayerPrefs::SetInt("maxScore", 99);  // unsaved: any flush would write it
    record.SetCurScore(5);
    EXPECT_EQ(record.maxScore(), 5);
    EXPECT_EQ(StoredBest(), 5) << "equal to the best: nothing is flushed";
    record.SetCurScore(6);
    EXPECT_EQ(record.maxScore(), 6);
    EXPECT_EQ(StoredBest(), 6);
}

TEST_F(PlayerRecordSaveTest, EveryStoredPropertySavesAtOnce) {
    DataModel& record = DataModel::Instance();
    record.SetGameTimes(3);
    PlayerPrefs::Open(file);
    EXPECT_EQ(PlayerPrefs::GetInt("gameTimes"), 3);
    record.SetFirstRight(false);
    PlayerPrefs::Open(file);
    EXPECT_EQ(PlayerPrefs::GetInt("firstRight", 1), 0);
    // Lower than the stored 5 and saved all the same: this setter does not compare, unlike the one
    // for the current score.
    record.SetMaxScore(2);
    EXPECT_EQ(StoredBest(), 2);
}

TEST(PlayerRecordGameTest, ANewGameRepairsANegativeBestAndClearsTheCurrentScore) {
    GameScene s;
    ASSERT_TRUE(s.Open("maxScore -3\nfirstLeft 0\nfirstRight 0\n"));
    // Set directly, because SetCurScore(9) would beat the stored -3 and save 9 as the best,
    // leaving no negative value to repair.
    DataModel::Instance()._curScore = 9;
    s.gm().StartGame();
    EXPECT_EQ(DataModel::Instance().curScore(), 0);
    EXPECT_EQ(DataModel::Instance().maxScore(), 0);
    PlayerPrefs::Open(s.prefsFile());
    EXPECT_EQ(PlayerPrefs::GetInt("maxScore", -1), 0);
}

}  // namespace
