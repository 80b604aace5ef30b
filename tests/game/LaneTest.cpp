/*
 * Checks the life of a piece on the lane: it spawns, rises, can be thrown inside a window of
 * heights, and is eaten or cleared into a pool for reuse. The tests call GameMgr and Food directly
 * instead of clicking, let the scene run, then read showingFood, whose order is the order of
 * spawning. The speed tests also follow the clock that makes the lane faster, through a pause and
 * through a loss.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GameScene.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/Boss.h"
#include "game/DataModel.h"
#include "game/Eater.h"
#include "game/Food.h"
#include "game/GameMgr.h"

namespace {

// Seconds of movement per tick. A tick is longer than a frame, so some frames move nothing: six
// frames of 1/60 s hold five ticks. This is why the tests wait with RunUntil and do not count
// frames.
constexpr float kTick = 0.02f;

TEST(ThrowGuideTest, FirstPiecesAreOneOfEachKindAndTheHandFreezesTheLaneUntilTheGuidedThrow) {
    GameScene s;
    // With no preferences written, both guide steps are still ahead, which the hand needs in order
    // to appear.
    ASSERT_TRUE(s.Open());
    GameMgr& gm = s.gm();
    gm.StartGame();
    ASSERT_TRUE(s.RunUntil([&] { return !gm.showingFood.empty(); }, 0.1)) << "the first tick that moves spawns";
    EXPECT_EQ(gm.showingFood[0]->type, FoodType::type1);
    ASSERT_TRUE(s.RunUntil([&] { return gm.showingFood.size() == 2; }, 2.0));
    EXPECT_EQ(gm.showingFood[1]->type, FoodType::type2);

    ASSERT_TRUE(s.RunUntil([&] { return gm.HandGuid->activeSelf(); }, 6.0));
    Food* first = gm.showingFood[0];
    EXPECT_TRUE(first->CanMove());
    EXPECT_TRUE(gm.pause);
    const bool leftEatsIt = gm.leftEater->type == first->type;
    EXPECT_EQ(gm.needHandLeft, leftEatsIt);
    // Adding 360 before the remainder brings a negative angle into range, so -180 and 180 both
    // read as 180. The hand is turned by half a circle for the left side and not at all for the
    // right.
    EXPECT_NEAR(std::fmod(gm.HandGuid->transform().localEulerAngles().y + 360.0f, 360.0f), leftEatsIt ? 180.0f : 0.0f,
                1e-3);

    const float frozenAt = first->transform()->position().y;
    s.Run(1.0);
    EXPECT_FLOAT_EQ(first->transform()->position().y, frozenAt) << "the guide freezes the lane";

    // The other side is not taken while the hand points this way.
    if (leftEatsIt) gm.OnMoveRight();
    else gm.OnMoveLeft();
    EXPECT_EQ(first->pos, PosType::nil);

    if (leftEatsIt) gm.OnMoveLeft();
    else gm.OnMoveRight();
    EXPECT_EQ(first->pos, leftEatsIt ? PosType::left : PosType::right);
    EXPECT_FALSE(gm.HandGuid->activeSelf());
    // Opening the file again replaces the values in memory with the stored ones. The default of 1
    // makes a missing entry fail the check.
    engine::PlayerPrefs::Open(s.prefsFile());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(leftEatsIt ? "firstLeft" : "firstRight", 1), 0) << "the step is saved";

    ASSERT_TRUE(s.RunUntil([&] { return !gm.pause; }, 1.0)) << "the eater's return to normal unfreezes the lane";
}

struct Spacing {
    float initSpeed;
    float stubDst;
};

class SpawnSpacingTest : public ::testing::TestWithParam<Spacing> {};

TEST_P(SpawnSpacingTest, PiecesAreSpacedByTheStubDistancePlusTheOvershotPartOfOneTick) {
    GameScene s;
    ASSERT_TRUE(s.OpenAsReturningPlayer());
    GameMgr& gm = s.gm();
    // Both values are set before StartGame, so the first piece already moves and spawns by them.
    gm.InitSpeed = GetParam().initSpeed;
    gm.FoodStubDst = GetParam().stubDst;
    gm.StartGame();
    // Three pieces give two gaps. The limit of 10 seconds is below the sixteen after which the
    // speed steps up, so both gaps are made at the initial speed.
    ASSERT_TRUE(s.RunUntil([&] { return gm.showingFood.size() == 3; }, 10.0));

    const float step = GetParam().initSpeed * kTick;
    // A piece spawns on the first tick that takes the distance past stubDst. With speed 1.5 a tick
    // moves 0.03, and 1.3 / 0.03 is 43.3, so 44 ticks are needed and the gap is 1.32. None of the
    // pairs divides evenly, which keeps float rounding from changing the floor.
    const float expected = (std::floor(GetParam().stubDst / step) + 1.0f) * step;
    for (int i = 0; i < 2; ++i) {
        const float gap = gm.showingFood[i]->transform()->position().y - gm.showingFood[i + 1]->transform()->position().y;
        EXPECT_NEAR(gap, expected, 1e-3f) << "between pieces " << i << " and " << i + 1;
        EXPECT_GT(gap, GetParam().stubDst);
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, SpawnSpacingTest,
                         ::testing::Values(Spacing{1.5f, 1.3f}, Spacing{2.0f, 1.1f}, Spacing{3.3f, 0.7f}));

TEST(SpeedStepTest, StepsEverySixteenSecondsOfUnscaledTimeAndOnceAfterALongPause) {
    GameScene s;
    ASSERT_TRUE(s.OpenAsReturningPlayer());
    GameMgr& gm = s.gm();
    gm.StartGame();
    Boss::MAX_SCORE = 1000;  // misses never end this game
    const float init = gm.InitSpeed;

    // The two runs end at 15.9 and 16.1 seconds, one on each side of the step.
    s.Run(15.9);
    EXPECT_FLOAT_EQ(gm.speed, init);
    s.Run(0.2);
    EXPECT_FLOAT_EQ(gm.speed, init * 1.1f);

    gm.mypause();
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    // Forty seconds hold two whole periods of sixteen, yet only one step may follow, because the
    // unscaled clock is looked at again only when ticks resume.
    s.Run(40.0);
    EXPECT_FLOAT_EQ(gm.speed, init * 1.1f) << "no ticks run in the pause menu";
    gm.mypause();
    s.Run(0.1);
    EXPECT_FLOAT_EQ(gm.speed, init * 1.1f * 1.1f) << "one step for the whole pause";
    s.Run(15.5);
    EXPECT_FLOAT_EQ(gm.speed, init * 1.1f * 1.1f) << "the clock restarted when the step was taken";
}

TEST(SpeedStepTest, NoStepWhileLostAndTheClockRestartsOnContinue) {
    GameScene s;
    ASSERT_TRUE(s.OpenAsReturningPlayer());
    GameMgr& gm = s.gm();
    gm.StartGame();
    Boss::MAX_SCORE = 1000;
    const float init = gm.InitSpeed;
    gm.OnGameOver(1.0f);
    s.Run(20.0);
    EXPECT_FLOAT_EQ(gm.speed, init);
    gm.ContinueGame();
    // Counted from the loss, 35.5 seconds have now passed, so a clock that kept running would have
    // stepped already. Counted from the continue it is 15.5, and the next second takes it past
    // sixteen.
    s.Run(15.5);
    EXPECT_FLOAT_EQ(gm.speed, init);
    s.Run(1.0);
    EXPECT_FLOAT_EQ(gm.speed, init * 1.1f);
}

struct Window {
    float y;
    bool movable;
};

class ThrowWindowTest : public ::testing::TestWithParam<Window> {};

TEST_P(ThrowWindowTest, OnlyAPieceInsideTheInclusiveWindowIsThrownAndOnlyOnce) {
    GameScene s;
    ASSERT_TRUE(s.OpenAsReturningPlayer());
    Food* food = s.Piece(0, GetParam().y);
    EXPECT_EQ(food->CanMove(), GetParam().movable);
    // Only the first call may count. If the last one did, pos would no longer be left.
    food->MoveLeft();
    food->MoveLeft();
    food->MoveRight();
    EXPECT_FLOAT_EQ(food->transform()->position().x, GetParam().movable ? -0.7f : 0.0f);
    EXPECT_EQ(food->pos, GetParam().movable ? PosType::left : PosType::nil);
}

// The ends -2.15 and 0 belong to the window; -2.16 and 0.01 lie just one hundredth outside it.
INSTANTIATE_TEST_SUITE_P(Bounds, ThrowWindowTest,
                         ::testing::Values(Window{-2.15f, true}, Window{0.0f, true}, Window{-1.0f, true},
                                           Window{-2.16f, false}, Window{0.01f, false}, Window{-7.0f, false}));

TEST(LaneTest, TheOldestThrownPieceIsEatenFirstOnePerTick) {
    GameScene s;
    ASSERT_TRUE(s.OpenAsReturningPlayer());
    GameMgr& gm = s.gm();
    gm.StartGame();
    // After the game's first spawn the next one is far off, so no spawn reuses an eaten piece.
    ASSERT_TRUE(s.RunUntil([&] { return !gm.showingFood.empty(); }, 0.1));
    const int kind = static_cast<int>(gm.leftEater->type);
    Food* older = s.Piece(kind, -1.5f);
    Food* newer = s.Piece(kind, -1.0f);
    // The newer piece is thrown first and also lies higher, so neither the order of throwing nor
    // the height can explain why the older one is eaten first.
    newer->MoveLeft();
    older->MoveLeft();
    Eater& left = *gm.leftEater;

    ASSERT_TRUE(s.RunUntil([&] { return left.score == 1; }, 0.1));
    EXPECT_FALSE(older->gameObject()->activeSelf()) << "the older piece went to the pool";
    EXPECT_TRUE(newer->gameObject()->activeSelf());
    EXPECT_EQ(newer->pos, PosType::left);
    ASSERT_TRUE(s.RunUntil([&] { return left.score == 2; }, 0.1));
    EXPECT_FALSE(newer->gameObject()->activeSelf());
    EXPECT_EQ(gm.cacheFood[static_cast<FoodType>(kind)].back(), newer);
}

TEST(LaneTest, PiecesComeBackFromThePoolOldestReturnedFirst) {
    GameScene s;
    ASSERT_TRUE(s.OpenAsReturningPlayer());
    GameMgr& gm = s.gm();
    Food* a = s.Piece(1, -1.0f);
    Food* b = s.Piece(1, -1.0f);
    // Thrown so that the checks at the end can show that reuse resets the side and the position.
    a->MoveRight();
    gm.ClearShowingFood();
    EXPECT_TRUE(gm.showingFood.empty());
    // Takes place 0 in the lane and leaves the pool of the other kind untouched, so b and a come
    // back at places 1 and 2.
    gm.ShowFood(FoodType::type1);
    gm.ShowFood(FoodType::type2);
    gm.ShowFood(FoodType::type2);
    EXPECT_EQ(gm.showingFood[1], b) << "b was returned first (the lane is cleared from the back)";
    EXPECT_EQ(gm.showingFood[2], a);
    EXPECT_EQ(a->pos, PosType::nil);
    EXPECT_FALSE(a->needRemove);
    EXPECT_EQ(a->transform()->position(), Food::startPoistion);
}

}  // namespace
