/*
 * Checks the settings store and its text file: a header line, then one type, key and value per
 * line with tabs between. PlayerPrefs is static: Open replaces what is in memory with what the
 * file holds, the setters change memory only, and Save writes it out. Opening the same path again
 * therefore stands for a new launch. The later tests cover damaged, hand-edited and unreadable
 * files and saves that fail, where the log is part of the result.
 */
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
        // No file exists yet, so a test starts with no keys, whatever an earlier one left in
        // memory.
        PlayerPrefs::Open(file);
    }
    TempDir dir;
    std::string file;
};

TEST_F(PlayerPrefsTest, RoundTripThroughTheFile) {
    PlayerPrefs::SetInt("maxScore", 22);
    PlayerPrefs::SetInt("negative", -5);
    PlayerPrefs::SetString("lastAppversion", "1.0.0");
    // Tab and line end separate fields and entries in the file, and the backslash starts an
    // escape, so all three must be escaped to come back unchanged.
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
    // A key of the other type gives the caller's default, as a missing key does.
    EXPECT_EQ(PlayerPrefs::GetInt("lastAppversion", 4), 4) << "a string is no integer";
    // The header is 18 characters long, line end included.
    EXPECT_EQ(TempDir::Read(file).substr(0, 18), "munchlane-prefs 1\n");
    EXPECT_NE(TempDir::Read(file).find("int\tmaxScore\t22\n"), std::string::npos) << "readable by a person";
    // Saving goes through a temporary file beside the real one, which must be gone after a good
    // save.
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
}

TEST_F(PlayerPrefsTest, UnsavedWritesAreNotOnDisk) {
    PlayerPrefs::SetInt("maxScore", 5);
    PlayerPrefs::Save();
    // The writes from here on are never saved, so reopening must bring back 5 and drop firstLeft.
    PlayerPrefs::SetInt("maxScore", 6);
    PlayerPrefs::DeleteKey("maxScore");
    PlayerPrefs::SetInt("firstLeft", 1);
    EXPECT_EQ(TempDir::Read(file).find("firstLeft"), std::string::npos);
    PlayerPrefs::Open(file);
    EXPECT_EQ(PlayerPrefs::GetInt("maxScore"), 5);
    EXPECT_FALSE(PlayerPrefs::HasKey("firstLeft"));
}

TEST_F(PlayerPrefsTest, HandSeededFileIsRead) {
    // Written without PlayerPrefs, so this fixes the format itself: a change that only Save and
    // Open agree on would fail here.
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
    // The 1 is the line number: what makes these files damaged is the first line.
    EXPECT_TRUE(
        engine::Debug::CapturedContains(file + ":1: the file is damaged", engine::Debug::Level::Error));
    engine::Debug::StopCapture();
    EXPECT_EQ(TempDir::Read(file + ".damaged"), GetParam())
        << "the damaged file is kept for a person to look at";
    // A damaged file must not turn saving off: the same path takes a new file at once.
    PlayerPrefs::SetInt("maxScore", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Open(file);
    EXPECT_EQ(PlayerPrefs::GetInt("maxScore"), 1);
}

// None of these has "munchlane-prefs 1" as its first line. An empty file counts as damaged, and so
// does one with another number in the header or with the header below an entry.
INSTANTIATE_TEST_SUITE_P(Files, DamagedPrefs,
                         ::testing::Values("", "garbage\n", "munchlane-prefs 2\nint\tmaxScore\t3\n",
                                           "\xff\xfe\x00m\x00u", "int\tmaxScore\t3\nmunchlane-prefs 1\n"));

TEST_F(PlayerPrefsTest, EachDamagedFileIsKeptBesideTheEarlierOnes) {
    // The first aside has no number and the second is -2, so an earlier one is never overwritten.
    const std::string asides[] = {file + ".damaged", file + ".damaged-2", file + ".damaged-3"};
    for (int i = 0; i < 3; ++i) {
        TempDir::Write(file, "damaged " + std::to_string(i));
        engine::Debug::StartCapture();
        PlayerPrefs::Open(file);
        EXPECT_TRUE(engine::Debug::CapturedContains("set aside as \"" + asides[i] + "\"",
                                                    engine::Debug::Level::Error));
        engine::Debug::StopCapture();
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(TempDir::Read(asides[i]), "damaged " + std::to_string(i));
    // The file is moved aside, not copied, and Open writes no new one in its place.
    EXPECT_FALSE(std::filesystem::exists(file));
}

// Files a person edited by hand: every entry that reads is kept, whatever the line ends.
struct HandEdit {
    const char* name;
    const char* text;
    // Number of warnings expected, one for each line that cannot be read.
    int skippedLines;
};

class HandEditedPrefs : public PlayerPrefsTest, public ::testing::WithParamInterface<HandEdit> {};

TEST_P(HandEditedPrefs, KeepEveryEntryThatReads) {
    TempDir::Write(file, GetParam().text);
    engine::Debug::StartCapture();
    PlayerPrefs::Open(file);
    EXPECT_EQ(PlayerPrefs::GetInt("maxScore"), 40);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Munch");
    int warnings = 0;
    // Counts only the warnings about skipped lines, so other log lines do not disturb the number.
    for (const auto& line : engine::Debug::Captured())
        if (line.level == engine::Debug::Level::Warning && line.text.find(", skipped: ") != std::string::npos)
            ++warnings;
    EXPECT_EQ(warnings, GetParam().skippedLines);
    EXPECT_EQ(engine::Debug::ErrorCount(), 0) << "nothing is damaged";
    engine::Debug::StopCapture();
    EXPECT_FALSE(std::filesystem::exists(file + ".damaged"));
    // Saves and reads back, so the kept entries must have reached memory and not just survived in
    // the old file.
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Open(file);
    EXPECT_EQ(PlayerPrefs::GetInt("maxScore"), 40) << "and saving keeps them";
}

// Line ends, a byte order mark, blank lines and spaces around a number cost nothing. BadLines has
// six that do not read: no value, 12x, a number too big for an int, the type float, the escape \q,
// and plain words. The good maxScore between them still counts.
INSTANTIATE_TEST_SUITE_P(
    Files, HandEditedPrefs,
    ::testing::Values(
        HandEdit{"Crlf", "munchlane-prefs 1\r\nint\tmaxScore\t40\r\nstr\tname\tMunch\r\n", 0},
        HandEdit{"NoLastNewline", "munchlane-prefs 1\nint\tmaxScore\t40\nstr\tname\tMunch", 0},
        HandEdit{"ByteOrderMark", "\xEF\xBB\xBFmunchlane-prefs 1\nint\tmaxScore\t40\nstr\tname\tMunch\n", 0},
        HandEdit{"BlankLines", "munchlane-prefs 1\n\n  \r\nint\tmaxScore\t 40 \n\t\nstr\tname\tMunch\n\n", 0},
        HandEdit{"BadLines",
                 "munchlane-prefs 1\r\nint\tmaxScore\n int\tmaxScore\t12x\nint\tmaxScore\t40\n"
                 "int\tbig\t99999999999\nfloat\tx\t1\nstr\tk\tbad\\q\nstr\tname\tMunch\njust words\n",
                 6}),
    [](const auto& info) { return info.param.name; });

TEST_F(PlayerPrefsTest, ASkippedLineIsQuotedOnOneLine) {
    TempDir::Write(file, "munchlane-prefs 1\nint\tx\x01\x1b[2J\n");
    engine::Debug::StartCapture();
    PlayerPrefs::Open(file);
    // Control characters are written out as escapes, so the quoted line cannot break the log line
    // or act on a terminal.
    EXPECT_TRUE(engine::Debug::CapturedContains(
        file + ":2: not type<TAB>key<TAB>value, skipped: \"int\\tx\\x01\\x1b[2J\"",
        engine::Debug::Level::Warning));
    engine::Debug::StopCapture();
}

// A file that is there but cannot be read is not a first launch: the run starts from
// defaults, says once that it will not save, and leaves the file alone.
TEST_F(PlayerPrefsTest, AnUnreadableFileIsKeptAndSavingIsOff) {
    std::filesystem::create_directory(file);  // reads fail (EISDIR), like an I/O error
    // Puts something in the folder that would be lost if Open or Save removed or replaced it.
    TempDir::Write(file + "/inside", "the player's data");
    engine::Debug::StartCapture();
    PlayerPrefs::Open(file);
    EXPECT_FALSE(PlayerPrefs::HasKey("maxScore"));
    PlayerPrefs::SetInt("maxScore", 1);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(PlayerPrefs::Save());
    int errors = 0;
    // The comparison adds 1 for each error line. Three refused saves and the failed Open together
    // may give only one.
    for (const auto& line : engine::Debug::Captured()) errors += line.level == engine::Debug::Level::Error;
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(engine::Debug::CapturedContains("cannot read \"" + file + "\"", engine::Debug::Level::Error));
    EXPECT_TRUE(engine::Debug::CapturedContains("saving is off for this run", engine::Debug::Level::Error));
    engine::Debug::StopCapture();
    EXPECT_EQ(TempDir::Read(file + "/inside"), "the player's data");
    // Setting aside is for files that were read and found damaged, not for ones that could not be
    // read.
    EXPECT_FALSE(std::filesystem::exists(file + ".damaged"));
}

TEST_F(PlayerPrefsTest, NoFileIsAFirstLaunchThatSaves) {
    engine::Debug::StartCapture();
    // The folder "fresh" is not made by the test, so the save has to create it.
    PlayerPrefs::Open(dir.File("fresh/prefs.txt"));
    PlayerPrefs::SetInt("maxScore", 3);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(engine::Debug::ErrorCount(), 0);
    engine::Debug::StopCapture();
}

// A save that keeps failing (read-only folder, full disk) is said once, and again only when
// it works again or fails another way.
TEST_F(PlayerPrefsTest, FailingSavesAreSaidOnceUntilSomethingChanges) {
    const std::string folder = dir.File("data");
    // Opened while nothing is there, so this counts as a first launch and saving stays on. The
    // obstacle comes only afterwards.
    PlayerPrefs::Open(folder + "/prefs.txt");
    TempDir::Write(folder, "a file where the folder should be");
    engine::Debug::StartCapture();
    // Counts over the whole capture, which is never cleared here, so the totals below run 1, 2, 3.
    auto errors = [] {
        int n = 0;
        for (const auto& line : engine::Debug::Captured())
            n += line.text.find("cannot write") != std::string::npos;
        return n;
    };
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(errors(), 1);

    std::filesystem::remove(folder);
    // A folder with the temporary file's name stands in its way, while the data folder itself is
    // now fine: another reason to fail.
    std::filesystem::create_directories(folder + "/prefs.txt.tmp");  // now the temporary file cannot be made
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(errors(), 2) << "a different failure is said";

    std::filesystem::remove(folder + "/prefs.txt.tmp");
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(engine::Debug::CapturedContains("works again"));
    // The same obstacle as before. It is reported again only because a save worked in between.
    std::filesystem::create_directories(folder + "/prefs.txt.tmp");
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(errors(), 3) << "failing after it worked is said again";
    engine::Debug::StopCapture();
}

}  // namespace
