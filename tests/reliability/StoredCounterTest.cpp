// Counters read from the preference file saturate instead of overflowing at the next count.
#include <gtest/gtest.h>

#include <climits>

#include "engine/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/DataModel.h"
#include "support/TempDir.h"

namespace {

struct CounterCase {
    const char* stored;
    int loaded;
};

class StoredCounters : public ::testing::TestWithParam<CounterCase> {};

TEST_P(StoredCounters, SaturateAndCountOnWithoutOverflow) {
    TempDir dir;
    const std::string file = dir.File("prefs.txt");
    TempDir::Write(file, std::string("munchlane-prefs 1\nstr\tlastAppversion\t") +
                             engine::Application::version() + "\nint\tgameTimes\t" + GetParam().stored +
                             "\nint\tstoreReviewTimes\t" + GetParam().stored + "\n");
    engine::Engine e;  // the record is read anew in it
    engine::PlayerPrefs::Open(file);
    DataModel& record = DataModel::Instance();
    EXPECT_EQ(record.gameTimes(), GetParam().loaded);
    EXPECT_EQ(record.storeReviewTimes(), GetParam().loaded);
    // What the main menu does at every start (the sanitizer build aborts on an overflow).
    for (int i = 0; i < 3; ++i) record.SetGameTimes(record.gameTimes() + 1);
    record.SetStoreReviewTimes(record.storeReviewTimes() + 1);
    EXPECT_GE(record.gameTimes(), GetParam().loaded);
    EXPECT_LT(record.gameTimes(), INT_MAX);
    engine::PlayerPrefs::Open(file);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("gameTimes"), record.gameTimes()) << "saved as counted";
}

INSTANTIATE_TEST_SUITE_P(Values, StoredCounters,
                         ::testing::Values(CounterCase{"2147483647", INT_MAX - 1},
                                           CounterCase{"2147483646", INT_MAX - 1},
                                           CounterCase{"-2147483648", 0}, CounterCase{"-3", 0},
                                           CounterCase{"12", 12}));

}  // namespace
