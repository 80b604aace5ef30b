/*
 * Feeds pieces to the eaters in an opened game scene and checks score, animation state, progress
 * bar, pause and the swap after a burst. Some tests call Eat directly; others throw a piece and
 * step the scene until the eater's score changes. An eater's own score moves as it takes a piece,
 * but the total in DataModel follows only with the return to normal, so tests let time pass before
 * reading it. The 23rd point fills an eater: it bursts, changes sides with the other and starts
 * again from 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "GameScene.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/AudioMgr.h"
#include "game/Boss.h"
#include "game/DataModel.h"
#include "game/Eater.h"
#include "game/Food.h"
#include "game/GameMgr.h"

namespace {

// Two full turns are added so that a negative angle still ends up between 0 and 360: -90 becomes
// 630, then 270.
float Yaw(const Eater& e) { return std::fmod(e.transform()->localEulerAngles().y + 720.0f, 360.0f); }

struct Stage {
    int score;  // after the piece
    const char* state;
};

class EatingStageTest : public ::testing::TestWithParam<Stage> {};

TEST_P(EatingStageTest, TheStageGrowsWithTheScore) {
    GameScene s;
    ASSERT_TRUE(s.OpenAsReturningPlayer());
    GameMgr& gm = s.gm();
    gm.StartGame();
    Eater& eater = *gm.leftEater;
    // One point short, so the single piece eaten below brings the eater exactly to the score of
    // the case.
    eater.score = GetParam().score - 1;
    Food* food = s.Piece(static_cast<int>(eater.type), -1.0f);
    ASSERT_TRUE(eater.Eat(food));
    EXPECT_EQ(eater.GetComponent<engine::Animator>()->currentState(), GetParam().state);
    // The bar shows the share of the 23 points: a score of 8 fills 8/23, about 0.35.
    EXPECT_NEAR(gm.uiProgressLeft->fillAmount, GetParam().score / 23.0f, 1e-6f);
    EXPECT_EQ(gm.pause, GetParam().score == 23) << "only the filling piece freezes the lane";
}

// Two changes are pinned from both sides: 3 and 4 for E1 to E2, 22 and 23 for E5 to EXP.
INSTANTIATE_TEST_SUITE_P(Scores, EatingStageTest,
                         ::testing::Values(Stage{1, "E1"}, Stage{3, "E1"}, Stage{4, "E2"}, Stage{8, "E3"},
                                           Stage{12, "E4"}, Stage{19, "E5"}, Stage{20, "E5"}, Stage{22, "E5"},
                                           Stage{23, "EXP"}));

TEST(EaterTest, AWrongPieceIsRefusedReportedAndLeftOnTheLane) {
    GameScene s;
    ASSERT_TRUE(s.OpenAsReturningPlayer());
    GameMgr& gm = s.gm();
    Eater& eater = *gm.leftEater;
    int errors = 0;
    eater.onEatError = [&] { ++errors; };
    // Relies on the two types being 0 and 1, so that 1 minus the eater's own type is the kind it
    // refuses.
    Food* food = s.Piece(1 - static_cast<int>(eater.type), -1.0f);
    EXPECT_FALSE(eater.Eat(food));
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(eater.score, 0);
    EXPECT_TRUE(food->gameObject()->activeSelf());
    EXPECT_EQ(gm.showingFood.back(), food);
}

// Feeds `count` pieces to the eater on the left, one as soon as the last was eaten, or with
// a pause after each.
void Feed(GameScene& s, int count, double gapSeconds) {
    GameMgr& gm = s.gm();
    for (int i = 0; i < count; ++i) {
        // Looked up again for each piece, because a swap puts the other eater on the left.
        Eater* eater = gm.leftEater;
        const int before = eater->score;
        Food* food = s.Piece(static_cast<int>(eater->type), -1.0f);
        food->MoveLeft();
        // A failed assert leaves only this function; the test that called it runs on.
        ASSERT_TRUE(s.RunUntil([&] { return eater->score != before; }, 0.2)) << "piece " << i;
        if (gapSeconds > 0) s.Run(gapSeconds);
    }
}

struct Pace {
    double gapSeconds;
    // Fed slowly, only the burst's own return to normal finds the eater full; fed back to
    // back, an earlier piece's return does, and swaps while the burst still plays.
    bool swapWaitsForBurst;
};

class BurstTest : public ::testing::TestWithParam<Pace> {};

TEST_P(BurstTest, TwentyThreePiecesScoreTwentyTwoThenTheEatersSwapAndTheLaneClears) {
    GameScene s;
    ASSERT_TRUE(s.OpenAsReturningPlayer());
    GameMgr& gm = s.gm();
    gm.StartGame();
    Boss::MAX_SCORE = 1000;
    Eater* full = gm.leftEater;
    Eater* other = gm.rightEater;
    // A score unlike the full eater's, so that the checks after the swap can tell whose score and
    // bar is whose.
    other->score = 5;
    const float fullYaw = Yaw(*full), otherYaw = Yaw(*other);

    Feed(s, 22, GetParam().gapSeconds);
    // Put on the lane before the filling piece, so that it is still waiting there when the swap
    // has to clear it.
    Food* waiting = s.Piece(0, -4.0f);
    Feed(s, 1, 0.0);
    // Checked at the slow pace only: fed back to back, the return of an earlier piece can lift the
    // pause before this line.
    if (GetParam().swapWaitsForBurst) {
        EXPECT_TRUE(gm.pause) << "the burst freezes the lane";
    }
    ASSERT_TRUE(s.RunUntil([&] { return gm.leftEater.get() == other; }, 3.0)) << "the eaters swap";
    // Checked at once: later spawns may take the piece from the pool again.
    EXPECT_FALSE(waiting->gameObject()->activeSelf()) << "the swap cleared the lane";
    EXPECT_EQ(std::count(gm.showingFood.begin(), gm.showingFood.end(), waiting), 0);
    s.Run(1.0);

    // 23 pieces were eaten, but the one that fills the eater adds nothing to the total.
    EXPECT_EQ(DataModel::Instance().curScore(), 22);
    EXPECT_FALSE(gm.pause);
    EXPECT_EQ(gm.rightEater.get(), full);
    // The swap has to update both the map by side and the leftEater and rightEater references, or
    // the two would disagree.
    EXPECT_EQ(gm.eater[PosType::left], other);
    EXPECT_EQ(gm.eater[PosType::right], full);
    EXPECT_EQ(full->score, 0);
    EXPECT_EQ(other->score, 5) << "the other eater keeps its score";
    EXPECT_EQ(full->uiProgress.get(), gm.uiProgressRight.get()) << "the bars stay on their sides";
    EXPECT_EQ(other->uiProgress.get(), gm.uiProgressLeft.get());
    EXPECT_NEAR(gm.uiProgressLeft->fillAmount, 5 / 23.0f, 1e-6f);
    EXPECT_EQ(gm.uiProgressLeft->sprite, other->progressSprite) << "each bar shows its new eater's colour";
    EXPECT_EQ(gm.uiProgressRight->sprite, full->progressSprite);
    EXPECT_NE(full->progressSprite, other->progressSprite);
    EXPECT_EQ(full->transform()->position(), full->RightPosition);
    EXPECT_EQ(other->transform()->position(), other->LeftPosition);
    // Each eater must have made half a turn. Adding 360 keeps the difference positive: 90 - 270 +
    // 360 = 180.
    EXPECT_NEAR(std::fmod(Yaw(*full) - fullYaw + 360.0f, 360.0f), 180.0f, 1e-2f);
    EXPECT_NEAR(std::fmod(Yaw(*other) - otherYaw + 360.0f, 360.0f), 180.0f, 1e-2f);
    if (GetParam().swapWaitsForBurst) {
        EXPECT_EQ(AudioMgr::Instance()->audioSourceEffect->clip, AudioMgr::Instance()->swap)
            << "the swap sound cuts off the burst sound";
    }

    engine::PlayerPrefs::Open(s.prefsFile());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("maxScore"), 22) << "each new best was saved";
}

INSTANTIATE_TEST_SUITE_P(Paces, BurstTest, ::testing::Values(Pace{0.0, false}, Pace{0.5, true}));

// The lane is paused by hand while the right eater is still busy with an ordinary piece. Its
// return to normal after eatingTime lifts that pause too, although no burst caused it, and brings
// the point into the total.
TEST(EaterTest, AnyReturnToNormalUnfreezesTheLane) {
    GameScene s;
    ASSERT_TRUE(s.OpenAsReturningPlayer());
    GameMgr& gm = s.gm();
    gm.StartGame();
    Eater& right = *gm.rightEater;
    Food* food = s.Piece(static_cast<int>(right.type), -1.0f);
    food->MoveRight();
    ASSERT_TRUE(s.RunUntil([&] { return right.score == 1; }, 0.1));
    gm.Pause();
    s.Run(right.eatingTime + 0.05);
    EXPECT_FALSE(gm.pause);
    EXPECT_EQ(DataModel::Instance().curScore(), 1);
}

}  // namespace
