// Every way back to the main menu ends in the same state as the scene's start: no game runs,
// waits or shows under the menu, and the menu's own buttons work.
#include <gtest/gtest.h>

#include <functional>

#include "GameScene.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/Boss.h"
#include "game/Food.h"
#include "game/GameMgr.h"

using engine::Debug;

namespace {

// One way to arrive at the main menu. The function gets an opened scene with clicks on and must
// leave it on the menu, where the same checks run for each path.
struct MenuPath {
    const char* name;
    std::function<void(GameScene&)> reachTheMenu;
};

// Does nothing, so the scene's start is held to the same checks as the ways back.
void StayOnTheFirstMenu(GameScene&) {}

void PauseMenuToMenu(GameScene& s) {
    s.Click("PlayButton");
    s.Run(3.0);  // pieces on the lane
    s.Click("PauseButton");
    s.Click("MenuButton");
}

void PauseInTheLostSecondToMenu(GameScene& s) {
    s.Click("PlayButton");
    // Starts the loss without waiting for a piece. A click takes three frames, about 0.05 seconds,
    // so both clicks below fall well inside the second before the panel.
    s.gm().OnEaterErr();
    s.Click("PauseButton");
    s.Click("MenuButton");
}

void OverViewHome(GameScene& s) {
    s.Click("PlayButton");
    s.Run(2.0);
    s.gm().OnEaterErr();
    // The panel's interstitial holds the game for three seconds before the offer runs.
    ASSERT_TRUE(s.RunUntil([&] { return s.Shown("OverView"); }, 11.0));
    s.Run(0.6);
    s.Click("MenuButton");
}

class MenuStateTest : public ::testing::TestWithParam<MenuPath> {};

TEST_P(MenuStateTest, TheMenuHasNoGameUnderItAndItsPlayButtonStartsOne) {
    GameScene s;
    s.EnableClicks();
    ASSERT_TRUE(s.OpenAsReturningPlayer());
    s.Run(0.5);
    GetParam().reachTheMenu(s);
    // A failed ASSERT in the path ends only that helper; going on would check the wrong screen.
    if (HasFatalFailure()) return;
    GameMgr& gm = s.gm();

    auto expectTheMenu = [&](const char* when) {
        // The same checks run twice, and the trace tells which of the two runs failed.
        SCOPED_TRACE(when);
        EXPECT_FALSE(gm.run);
        // The pause menu sets the scale to 0, so leaving through it has to set it back to 1.
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_TRUE(s.Shown("PanelMain"));
        EXPECT_TRUE(s.Shown("PlayButton"));
        for (const char* gone : {"PauseButton", "PauseMenu", "PanelGameOver", "PanelGaming", "BarLeft",
                                 "BarRight", "BossBar", "Boss", "HandGuid"})
            EXPECT_FALSE(s.Shown(gone)) << gone << " shows on the menu";
        for (const auto& shown : gm.stopObj) EXPECT_TRUE(shown->activeInHierarchy());
        // Pieces may remain in the list on the menu as long as their objects are inactive.
        for (Food* food : gm.showingFood)
            EXPECT_FALSE(food->gameObject()->activeSelf()) << "a piece on the menu";
    };
    expectTheMenu("on arrival");

    // Waiting and swiping on the menu start nothing.
    Debug::StartCapture();
    const glm::vec2 screen(engine::ScreenSize());
    // A swipe to the left by 0.3 of the screen's width. Each stage gets a frame of its own, as a
    // real swipe would.
    engine::Input::FeedPointerDown({0.5f * screen.x, 0.3f * screen.y});
    s.Frames(1);
    engine::Input::FeedPointerMove({0.2f * screen.x, 0.3f * screen.y});
    s.Frames(1);
    engine::Input::FeedPointerUp();
    // Six seconds leave room for a loss still pending from the old game to log its lines.
    s.Run(6.0);
    EXPECT_FALSE(Debug::CapturedContains("over 1"));
    EXPECT_FALSE(Debug::CapturedContains("over 2"));
    EXPECT_FALSE(Debug::CapturedContains("over 3"));
    expectTheMenu("after six seconds");

    // Shows that the checks above did not pass merely because the scene was stuck: the same menu
    // still starts a game.
    s.Click("PlayButton");
    EXPECT_TRUE(gm.run);
    EXPECT_TRUE(s.Shown("PauseButton"));
    EXPECT_FALSE(s.Shown("PanelMain"));
    EXPECT_TRUE(s.Shown("Boss"));
}

INSTANTIATE_TEST_SUITE_P(Paths, MenuStateTest,
                         ::testing::Values(MenuPath{"SceneStart", StayOnTheFirstMenu},
                                           MenuPath{"PauseMenu", PauseMenuToMenu},
                                           MenuPath{"PauseInTheLostSecond", PauseInTheLostSecondToMenu},
                                           MenuPath{"OverViewHome", OverViewHome}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
