/*
 * Checks the main menu panel: it counts a game each time a new panel starts, opens the store page
 * for rating and asks the application to quit. The counter is read both from the shared DataModel
 * and from the stored preferences. The rating test runs once for each platform in the parameter
 * list and compares the opened address with one built from that platform's prefix.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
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
        // Hiding and showing must not count again, so the counting has to belong to the panel's
        // one-time start and not to its activation.
        panel->SetActive(false);
        world.Run(0.1f);
        panel->SetActive(true);
        world.Run(0.1f);
        EXPECT_EQ(DataModel::Instance().gameTimes(), 1);
        // Read while the world still exists, because the preference file belongs to its engine.
        // The fallback of -1 tells a missing entry from a stored 0.
        gameTimesAfterFirstLoad = engine::PlayerPrefs::GetInt("gameTimes", -1);
        world.Place("templates/ui/PanelMain");  // the scene loaded again
        world.Run(0.1f);
        EXPECT_EQ(DataModel::Instance().gameTimes(), 2);
    }
    EXPECT_EQ(gameTimesAfterFirstLoad, 1);  // stored at once
}

struct RateCase {
    engine::RuntimePlatform platform;
    std::string prefix;  // the package identifier follows
};

class PanelMainRate : public ::testing::TestWithParam<RateCase> {};

TEST_P(PanelMainRate, RateOpensTheStorePageOfThisAppAndLogsItAndExitQuits) {
    ScreensWorld world(GetParam().platform);
    engine::Debug::StartCapture();
    engine::GameObject* object = world.Place("templates/ui/PanelMain");
    ASSERT_NE(object, nullptr);
    PanelMain* panel = object->GetComponent<PanelMain>();
    panel->rateus();
    // Built from the identifier of the running application, so the expectation follows a change of
    // the package name.
    const std::string url = GetParam().prefix + engine::Application::identifier();
    // Stops the test if nothing was opened, since taking the last element of an empty list is
    // undefined.
    ASSERT_FALSE(engine::Application::openedURLs().empty());
    EXPECT_EQ(engine::Application::openedURLs().back(), url);
    EXPECT_TRUE(engine::Debug::CapturedContains(url)) << "what was opened is logged";
    engine::Debug::StopCapture();
    // Shows that rating alone does not ask to quit, so the request seen below comes from exit().
    EXPECT_FALSE(engine::Application::quitRequested());
    panel->exit();
    EXPECT_TRUE(engine::Application::quitRequested());
}

// The desktop has no store app: it gets the store's web page from the panel's setting.
INSTANTIATE_TEST_SUITE_P(Platforms, PanelMainRate,
                         ::testing::Values(RateCase{engine::RuntimePlatform::Android, "market://details?id="},
                                           RateCase{engine::RuntimePlatform::Desktop,
                                                    "https://store.invalid/details?id="}));

}  // namespace
