#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/DataModel.h"
#include "tests/screens/ScreensWorld.h"
#include "ui/PanelMain.h"

namespace {

TEST(PanelMain, EachStartOfThePanelCountsOneGameAndShowingItAgainCountsNothing) {
    int gameTimesAfterFirstLoad = 0;
    {
        ScreensWorld world;
        engine::GameObject* panel = world.Place("templates/ui/PanelMain");
        ASSERT_NE(panel, nullptr);
        world.Run(0.1f);
        EXPECT_EQ(DataModel::Instance().gameTimes(), 1);
        panel->SetActive(false);
        world.Run(0.1f);
        panel->SetActive(true);
        world.Run(0.1f);
        EXPECT_EQ(DataModel::Instance().gameTimes(), 1);
        gameTimesAfterFirstLoad = engine::PlayerPrefs::GetInt("gameTimes", -1);
        world.Place("templates/ui/PanelMain");  // the scene loaded again
        world.Run(0.1f);
        EXPECT_EQ(DataModel::Instance().gameTimes(), 2);
    }
    EXPECT_EQ(gameTimesAfterFirstLoad, 1);  // stored at once
}

TEST(PanelMain, RateOpensTheStorePageOfThisAppAndExitQuits) {
    ScreensWorld world;
    engine::GameObject* object = world.Place("templates/ui/PanelMain");
    ASSERT_NE(object, nullptr);
    PanelMain* panel = object->GetComponent<PanelMain>();
    panel->rateus();
    ASSERT_FALSE(engine::Application::openedURLs().empty());
    EXPECT_EQ(engine::Application::openedURLs().back(),
              "market://details?id=" + engine::Application::identifier());
    EXPECT_FALSE(engine::Application::quitRequested());
    panel->exit();
    EXPECT_TRUE(engine::Application::quitRequested());
}

}  // namespace
