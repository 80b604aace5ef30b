// A game started while the lost one still has calls pending (its panel, the boss's burst and
// full notice, the guide's hand) starts clean: nothing of the old game reaches the new one.
#include <gtest/gtest.h>

#include <functional>

#include "GameScene.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Boss.h"
#include "game/DataModel.h"
#include "game/Eater.h"
#include "game/Food.h"
#include "game/GameMgr.h"
#include "ui/PanelGameOver.h"

using engine::Debug;

namespace {

struct StalePath {
    const char* name;
    bool newPlayer;
    // Brings the game to the moment the player leaves it (a loss under way, the hand up).
    std::function<void(GameScene&)> lose;
    bool throughTheMenu;  // pause → menu → play, or a new game straight away
};

void ThrowWrongPiece(GameScene& s) {
    s.Piece(1 - static_cast<int>(s.gm().leftEater->type), -1.0f)->MoveLeft();
    ASSERT_TRUE(s.RunUntil([&] { return Debug::CapturedContains("over 1"); }, 0.2));
    s.Run(0.3);
}

void FillTheBoss(GameScene& s) {
    for (int i = 0; i < 3; ++i) s.Piece(i % 2, Food::MaxMove - 0.01f);
    ASSERT_TRUE(s.RunUntil([&] { return !s.gm().run; }, 0.2));
}

void FillTheBossMidBurst(GameScene& s) {
    FillTheBoss(s);
    s.Run(0.3);  // the burst has grown the boss and has not played out yet
    ASSERT_TRUE(s.boss().animator()->enabled());
}

void FillTheBossPastItsNotice(GameScene& s) {
    FillTheBoss(s);
    ASSERT_TRUE(s.RunUntil([&] { return Debug::CapturedContains("over 2"); }, 2.0));
    s.Run(0.3);  // hidden, panel still pending
}

void WaitForTheGuideHand(GameScene& s) {
    ASSERT_TRUE(s.RunUntil([&] { return s.gm().HandGuid->activeSelf(); }, 8.0));
}

class NewGameAfterLossTest : public ::testing::TestWithParam<StalePath> {};

TEST_P(NewGameAfterLossTest, TheNewGameGetsNoneOfTheLostGamesPendingCalls) {
    const StalePath& path = GetParam();
    GameScene s;
    s.EnableClicks();
    ASSERT_TRUE(path.newPlayer ? s.Open() : s.OpenAsReturningPlayer());
    ASSERT_TRUE(s.RunUntil([&] { return s.Shown("PlayButton"); }, 3.0));
    s.Run(0.2);
    s.Click("PlayButton");
    GameMgr& gm = s.gm();
    ASSERT_TRUE(gm.run);
    path.lose(s);
    if (HasFatalFailure()) return;

    if (path.throughTheMenu) {
        s.Click("PauseButton");
        s.Click("MenuButton");
        ASSERT_TRUE(s.Shown("PanelMain"));
        s.Click("PlayButton");
    } else {
        gm.StartGame();
    }
    ASSERT_TRUE(gm.run);
    EXPECT_FALSE(gm.HandGuid->activeSelf()) << "the hand of the last game";
    Boss& boss = s.boss();
    EXPECT_TRUE(boss.gameObject()->activeSelf());
    EXPECT_EQ(boss.transform()->localScale, glm::vec3(1.0f)) << "the burst's growth stays on the boss";
    EXPECT_EQ(boss.spriteRenderer->sprite, boss.nomarl);
    EXPECT_FALSE(boss.animator()->enabled());

    Debug::StartCapture();
    s.Run(2.5);
    EXPECT_FALSE(Debug::CapturedContains("over 2")) << "the old boss's full notice";
    EXPECT_FALSE(Debug::CapturedContains("over 3")) << "the old game's panel";
    EXPECT_FALSE(s.Shown("PanelGameOver"));
    EXPECT_TRUE(gm.run);
    EXPECT_TRUE(boss.gameObject()->activeSelf());
    EXPECT_EQ(boss.transform()->localScale, glm::vec3(1.0f));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, NewGameAfterLossTest,
    ::testing::Values(StalePath{"WrongThrowThenMenu", false, ThrowWrongPiece, true},
                      StalePath{"WrongThrowThenNewGame", false, ThrowWrongPiece, false},
                      StalePath{"BossBurstThenMenu", false, FillTheBossMidBurst, true},
                      StalePath{"BossBurstThenNewGame", false, FillTheBossMidBurst, false},
                      StalePath{"BossHiddenThenMenu", false, FillTheBossPastItsNotice, true},
                      StalePath{"GuideHandThenMenu", true, WaitForTheGuideHand, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NewGameAfterLossTest, TheEatersPendingReturnsStillCountInTheNewGame) {
    GameScene s;
    ASSERT_TRUE(s.OpenAsReturningPlayer());
    GameMgr& gm = s.gm();
    gm.StartGame();
    Food* piece = s.Piece(static_cast<int>(gm.leftEater->type), -1.0f);
    piece->MoveLeft();
    s.Frames(2);  // eaten; its return to normal is pending
    gm.StartGame();
    s.Run(1.0);
    EXPECT_EQ(DataModel::Instance().curScore(), 1);
}

}  // namespace
