// The screens a player walks through, driven by pointer clicks on the named buttons of the
// real scene: menu, play, pause and resume, back to the menu, losing, continuing, replaying.
#include <gtest/gtest.h>

#include "GameScene.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "game/DataModel.h"
#include "game/GameMgr.h"

namespace {

class ScreenPathTest : public ::testing::Test {
  protected:
    // Every test starts on the menu of a freshly loaded scene. The ASSERT here keeps a scene that
    // failed to open from running the test body.
    void SetUp() override {
        s.EnableClicks();
        ASSERT_TRUE(s.OpenAsReturningPlayer());
        s.Run(0.5);
    }
    void Click(const char* name) { s.Click(name); }
    bool Shown(const char* name) { return s.Shown(name); }

    GameScene s;
};

TEST_F(ScreenPathTest, MenuPlayPauseResumeAndBackToTheMenu) {
    GameMgr& gm = s.gm();
    EXPECT_TRUE(Shown("PanelMain"));
    EXPECT_FALSE(gm.run);

    Click("PlayButton");
    EXPECT_TRUE(gm.run);
    EXPECT_TRUE(Shown("PanelGaming"));
    EXPECT_FALSE(Shown("PanelMain"));

    Click("PauseButton");
    EXPECT_TRUE(Shown("PauseMenu"));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(engine::Debug::CapturedContains("da"));
    Click("ResumeButton");
    EXPECT_FALSE(Shown("PauseMenu"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(gm.run);

    Click("PauseButton");
    // Leaves a paused game without resuming it, so the Play click below must start a game from a
    // pause that nothing else has ended.
    Click("MenuButton");
    EXPECT_FALSE(Shown("PauseMenu"));
    EXPECT_TRUE(Shown("PanelMain"));
    EXPECT_FALSE(Shown("PanelGaming"));

    Click("PlayButton");
    EXPECT_TRUE(gm.run);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "a new game ends the pause";
    EXPECT_TRUE(Shown("PanelGaming"));
    EXPECT_FALSE(Shown("PanelMain"));
}

TEST_F(ScreenPathTest, LosingOffersAContinueThenTheOverViewWithReplay) {
    GameMgr& gm = s.gm();
    Click("PlayButton");
    // Loses by calling the loss handler directly, so no real mistake has to be played out.
    gm.OnEaterErr();
    // The panel opens 1 s after the loss and its offer 0.3 s later; 1.5 s leaves 0.2 s to spare.
    s.Run(1.5);
    EXPECT_TRUE(Shown("PanelGameOver"));
    EXPECT_TRUE(Shown("ContinueView"));
    EXPECT_FALSE(Shown("PanelGaming"));

    Click("ContinueButton");
    EXPECT_TRUE(gm.run) << "the continue resumes the lost game";
    EXPECT_TRUE(Shown("PanelGaming"));
    EXPECT_FALSE(Shown("PanelGameOver"));

    // A score other than zero makes the check after the replay mean something: without it, 0 could
    // be a score that was never touched.
    DataModel::Instance()._curScore = 7;
    gm.OnEaterErr();
    // The terms are the wait for the panel, the wait for its offer, the countdown and a margin,
    // 6.8 s in all.
    s.Run(1.0 + 0.3 + 5.0 + 0.5);
    EXPECT_TRUE(Shown("OverView")) << "the countdown ran out";
    EXPECT_FALSE(Shown("ContinueView"));

    Click("ReplayButton");
    EXPECT_TRUE(gm.run);
    EXPECT_EQ(DataModel::Instance().curScore(), 0) << "a new game";
    EXPECT_TRUE(Shown("PanelGaming"));
    EXPECT_FALSE(Shown("PanelGameOver"));
}

}  // namespace
