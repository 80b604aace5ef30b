#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "support/TempDir.h"

using engine::PlayerPrefs;

namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        file = dir.File("prefs.txt");
        PlayerPrefs::Open(file);
    }
    TempDir dir;
    std::string file;
};

TEST_F(PlayerPrefsTest, RoundTripThroughTheFile) {
    PlayerPrefs::SetInt("maxScore", 22);
    PlayerPrefs::SetInt("negative", -5);
    PlayerPrefs::SetString("lastAppversion", "1.0.0");
    PlayerPrefs::SetString("odd key\twith tab", "line one\nline two \\ done");
    ASSERT_TRUE(PlayerPrefs::Save());

    PlayerPrefs::Open(file);  // read back from disk
    EXPECT_EQ(PlayerPrefs::GetInt("maxScore"), 22);
    EXPECT_EQ(PlayerPrefs::GetInt("negative"), -5);
    EXPECT_EQ(PlayerPrefs::GetString("lastAppversion"), "1.0.0");
    EXPECT_EQ(PlayerPrefs::GetString("odd key\twith tab"), "line one\nline two \\ done");
    EXPECT_TRUE(PlayerPrefs::HasKey("maxScore"));
    EXPECT_FALSE(PlayerPrefs::HasKey("gameTimes"));
    EXPECT_EQ(PlayerPrefs::GetInt("gameTimes", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetInt("lastAppversion", 4), 4) << "a string is no integer";
    EXPECT_EQ(TempDir::Read(file).substr(0, 18), "munchlane-prefs 1\n");
    EXPECT_NE(TempDir::Read(file).find("int\tmaxScore\t22\n"), std::string::npos) << "readable by a person";
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
}

TEST_F(PlayerPrefsTest, UnsavedWritesAreNotOnDisk) {
    PlayerPrefs::SetInt("maxScore", 5);
    PlayerPrefs::Save();
    PlayerPrefs::SetInt("maxScore", 6);
    PlayerPrefs::DeleteKey("maxScore");
    PlayerPrefs::SetInt("firstLeft", 1);
    EXPECT_EQ(TempDir::Read(file).find("firstLeft"), std::string::npos);
    PlayerPrefs::Open(file);
    EXPECT_EQ(PlayerPrefs::GetInt("maxScore"), 5);
    EXPECT_FALSE(PlayerPrefs::HasKey("firstLeft"));
}

TEST_F(PlayerPrefsTest, HandSeededFileIsRead) {
    TempDir::Write(file, "munchlane-prefs 1\nint\tmaxScore\t40\n\nstr\tname\tMunch\n");
    PlayerPrefs::Open(file);
    EXPECT_EQ(PlayerPrefs::GetInt("maxScore"), 40);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Munch");
}

class DamagedPrefs : public PlayerPrefsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DamagedPrefs, AreSetAsideAndTheGameStartsFromDefaults) {
    TempDir::Write(file, GetParam());
    engine::Debug::StartCapture();
    PlayerPrefs::Open(file);
    EXPECT_FALSE(PlayerPrefs::HasKey("maxScore"));
    EXPECT_TRUE(engine::Debug::CapturedContains(file + "\" is damaged", engine::Debug::Level::Error));
    engine::Debug::StopCapture();
    EXPECT_EQ(TempDir::Read(file + ".damaged"), GetParam()) << "the damaged file is kept for a person to look at";
    PlayerPrefs::SetInt("maxScore", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Open(file);
    EXPECT_EQ(PlayerPrefs::GetInt("maxScore"), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedPrefs,
                         ::testing::Values("", "garbage\n", "munchlane-prefs 1\nint\tmaxScore\n",
                                           "munchlane-prefs 1\nint\tmaxScore\t12x\n",
                                           "munchlane-prefs 1\nint\tmaxScore\t99999999999\n",
                                           "munchlane-prefs 1\nfloat\tx\t1\n", "munchlane-prefs 1\nstr\tk\tbad\\q\n"));

}  // namespace
