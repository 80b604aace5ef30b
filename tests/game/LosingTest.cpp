/*
 * Loses games by a wrong throw and by a full boss, then follows the stop of the lane, the game
 * over panel and the continue. The captured log tells the moments apart: "over 1" comes with a
 * refused piece, "over 2" with a full boss and "over 3" with the panel. Captured lines stay until
 * capture is started again, so a test that loses twice has to restart it in between.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "GameScene.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Image.h"
#include "game/Boss.h"
#include "game/Eater.h"
#include "game/Food.h"
#include "game/GameMgr.h"
#include "ui/PanelGameOver.h"
#include "ui/PanelGaming.h"

using engine::Debug;

namespace {

void ThrowWrongPiece(GameScene& s) {
    // Kinds are 0 and 1, so 1 minus the left eater's kind is the one it refuses. At -1 the piece
    // is inside the throw window, otherwise MoveLeft would do nothing.
    Food* food = s.Piece(1 - static_cast<int>(s.gm().leftEater->type), -1.0f);
    food->MoveLeft();
}

// Three pieces just below the top: the boss takes them on the next tick.
void MissThree(GameScene& s) {
    // The kinds alternate 0, 1, 0, since the boss counts a missed piece whatever its kind.
    for (int i = 0; i < 3; ++i) s.Piece(i % 2, Food::MaxMove - 0.01f);
}

// Checks that `later` is logged one second (not earlier) after `first`.
void ExpectOneSecondBetween(GameScene& s, const char* first, const char* later) {
    ASSERT_TRUE(s.RunUntil([&] { return Debug::CapturedContains(first); }, 3.0)) << first;
    EXPECT_FALSE(Debug::CapturedContains(later));
    // The two runs end 0.95 and 1.05 seconds after the first line was seen, which leaves a few
    // frames of slack on each side of the full second.
    s.Run(0.95);
    EXPECT_FALSE(Debug::CapturedContains(later)) << later << " came too early";
    s.Run(0.1);
    EXPECT_TRUE(Debug::CapturedContains(later)) << later << " did not come one second after " << first;
}

// One way to lose: cause brings the loss about in a running game, and line is the log text from
// which the second to the panel is counted.
struct Loss {
    const char* name;
    std::function<void(GameScene&)> cause;
    const char* line;
};

class LosingTest : public ::testing::TestWithParam<Loss> {};

TEST_P(LosingTest, TheLaneStopsAtOnceAndTheGameOverPanelFollowsOneSecondAfterTheLoss) {
    GameScene s;
    ASSERT_TRUE(s.OpenAsReturningPlayer());
    GameMgr& gm = s.gm();
    gm.StartGame();
    GetParam().cause(s);
    ExpectOneSecondBetween(s, GetParam().line, "over 3");
    EXPECT_FALSE(gm.run);
    EXPECT_TRUE(gm.panelGameOver->gameObject()->activeSelf());
    EXPECT_FALSE(gm.panelGaming->gameObject()->activeSelf());
    EXPECT_EQ(Debug::ErrorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, LosingTest,
                         ::testing::Values(Loss{"WrongKind", ThrowWrongPiece, "over 1"},
                                           Loss{"FullBoss", MissThree, "over 2"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LosingTest, ARefusedPieceStaysOnTheLaneUntilTheContinueClearsIt) {
    GameScene s;
    ASSERT_TRUE(s.OpenAsReturningPlayer());
    GameMgr& gm = s.gm();
    gm.StartGame();
    ThrowWrongPiece(s);
    Food* refused = gm.showingFood.back();
    ASSERT_TRUE(s.RunUntil([&] { return !gm.run; }, 0.1));
    // Long enough for the panel to have come up, so the refused piece is shown to outlast it.
    s.Run(2.0);
    EXPECT_TRUE(refused->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(refused->transform()->position().x, -0.7f);
    // Called on GameMgr directly, without the panel, so the clearing of the lane is checked by
    // itself.
    gm.ContinueGame();
    EXPECT_TRUE(gm.showingFood.empty());
    EXPECT_FALSE(refused->gameObject()->activeSelf());
    EXPECT_TRUE(gm.run);
}

TEST(LosingTest, AContinueAfterAFullBossLeavesItOneBelowFullSoTheNextMissEndsTheGameAgain) {
    GameScene s;
    ASSERT_TRUE(s.OpenAsReturningPlayer());
    GameMgr& gm = s.gm();
    gm.StartGame();
    const float speed = gm.InitSpeed * 1.0f;
    MissThree(s);
    ASSERT_TRUE(s.RunUntil([&] { return Debug::CapturedContains("over 3"); }, 4.0));
    EXPECT_FALSE(s.boss().gameObject()->activeSelf()) << "a full boss hides";
    EXPECT_EQ(s.boss().transform()->localScale, glm::vec3(1.0f));

    gm.panelGameOver->ContinueGame();
    EXPECT_TRUE(gm.run);
    // With a maximum of 3 the boss goes on with 2, which is the fill of two thirds checked below.
    EXPECT_EQ(s.boss().score, Boss::MAX_SCORE - 1);
    EXPECT_TRUE(s.boss().gameObject()->activeSelf());
    EXPECT_NEAR(s.boss().uiProgress->fillAmount, 2.0f / 3.0f, 1e-6f);
    EXPECT_TRUE(gm.panelGaming->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(gm.speed, speed);
    // The interstitial shown at the loss holds the game until it closes by itself.
    ASSERT_TRUE(s.RunUntil([&] { return !s.engine().world().suspended(); }, 4.0));

    // The first loss has already logged "over 2" and "over 3"; without a fresh capture the helper
    // would find both at once and fail.
    Debug::StartCapture();
    // One piece is enough here: the boss holds 2 and this makes 3.
    s.Piece(0, Food::MaxMove - 0.01f);
    ExpectOneSecondBetween(s, "over 2", "over 3");
}

TEST(LosingTest, AScriptedWrongSwipeEndsTheGame) {
    GameScene s;
    ASSERT_TRUE(s.OpenAsReturningPlayer());
    GameMgr& gm = s.gm();
    gm.StartGame();
    ASSERT_TRUE(s.RunUntil([&] { return !gm.showingFood.empty(); }, 0.1));
    Food* first = gm.showingFood.front();
    ASSERT_TRUE(s.RunUntil([&] { return first->CanMove(); }, 6.0));

    // Swipe the piece in the throw window to the eater of the other kind.
    const bool leftEatsIt = gm.leftEater->type == first->type;
    // Script times are on the unscaled clock, and the first event lies 0.05 seconds ahead so that
    // it is not already past when the player is added.
    const double t = engine::Time::unscaledTime() + 0.05;
    std::ostringstream script;
    // Positions are fractions of the screen. The finger goes from the middle to 0.8 when the left
    // eater wants the piece, or to 0.2 when the right one does, at an unchanged height so that the
    // swipe is purely sideways.
    script << t << " down 0.5 0.7\n"
           << t + 0.05 << " move " << (leftEatsIt ? 0.8 : 0.2) << " 0.7\n"
           << t + 0.1 << " up\n";
    auto events = engine::InputScript::Parse(script.str());
    ASSERT_TRUE(events) << events.error().text();
    s.engine().Emplace<engine::InputScriptPlayer>(std::move(*events), glm::vec2(720, 1280));

    ExpectOneSecondBetween(s, "over 1", "over 3");
    // The refused throw still moved the piece, so it keeps the side it was swiped to.
    EXPECT_EQ(first->pos, leftEatsIt ? PosType::right : PosType::left);
}

}  // namespace
