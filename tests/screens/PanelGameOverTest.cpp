/*
 * Drives the game over panel through a lost game: opening with the scores, the timed continue
 * offer, and the over view that follows when nobody continues. Each test builds a fresh world with
 * the panel and an ad wrapper, calls the panel's methods directly and then steps frames to let its
 * delayed steps happen. Results are read from the panel's views, from the AdsShow preference and
 * from the icon request waiting in the shared ad manager. No frame runs by itself, so the times in
 * the tests are sums of the Run calls.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/DataModel.h"
#include "orvoads/OrvoAdsMgr.h"
#include "tests/screens/ScreensWorld.h"
#include "ui/PanelGameOver.h"

namespace {

// The panel from its template, an ad wrapper for its interstitial requests, no game manager.
struct GameOverPanel {
    ScreensWorld world;
    // A plain pointer into the world above. It stays null if the template or its component is not
    // found, and the helpers below dereference it unchecked, so each test asserts it first.
    PanelGameOver* panel = nullptr;

    explicit GameOverPanel(engine::RuntimePlatform platform = engine::RuntimePlatform::Android)
        : world(platform) {
        world.PlaceAdmanager();
        engine::GameObject* object = world.Place("templates/ui/PanelGameOver");
        panel = object ? object->GetComponent<PanelGameOver>() : nullptr;
        if (object) object->SetActive(false);  // hidden until a game is lost, as the game manager leaves it
        world.Run(0.1f);
    }
    bool open() const { return panel->gameObject()->activeSelf(); }
    bool overShown() const { return panel->showover->activeSelf(); }
    bool continueShown() const { return panel->showcontinue->activeSelf(); }
    // An absent preference reads as 0, the same as a stored 0, so a first flip in a fresh world
    // shows as a change to 1.
    static int adsShow() { return engine::PlayerPrefs::GetInt("AdsShow", 0); }
};

TEST(PanelGameOver, OnGameOverOpensWithTheScoresAndFlipsAdsShow) {
    GameOverPanel p;
    ASSERT_NE(p.panel, nullptr);
    DataModel::Instance()._max_Score = 31;
    DataModel::Instance()._curScore = 8;
    engine::PlayerPrefs::SetInt("AdsShow", 1);

    p.panel->OnGameOver();

    EXPECT_TRUE(p.open());
    EXPECT_EQ(p.panel->scoreBest->text, "Best: 31");
    EXPECT_EQ(p.panel->score->text, "Score: 8");
    EXPECT_EQ(p.panel->continueText->text, "Replay!");
    // No frame has run since the loss, so the countdown has not begun and the time left still
    // holds its idle value of -1.
    EXPECT_EQ(p.panel->continueLeftTime, -1.0f);
    EXPECT_EQ(GameOverPanel::adsShow(), 0);
}

TEST(PanelGameOver, TheOpenedPanelOffersTheFiveSecondContinueThenFallsBackToTheOverView) {
    GameOverPanel p;
    ASSERT_NE(p.panel, nullptr);
    p.panel->OnGameOver();
    p.world.Run(0.5f);  // the opening step starts the offer
    EXPECT_TRUE(p.continueShown());
    EXPECT_FALSE(p.overShown());
    EXPECT_GT(p.panel->continueLeftTime, 4.0f);

    // This makes 2.8 s since the loss. The offer starts about 0.3 s in, so about 2.5 of its 5
    // seconds are used and the bar is half full.
    p.world.Run(2.3f);
    EXPECT_NEAR(p.panel->continuePro->fillAmount, 0.5f, 0.05f);

    // Now 5.4 s since the loss, just past the end of the offer at about 5.3 s.
    p.world.Run(2.6f);
    EXPECT_TRUE(p.overShown());
    EXPECT_FALSE(p.continueShown());
    EXPECT_GT(p.panel->continuePro->fillAmount, 0.0f);  // the bar stops at its last positive value
    // One frame of 0.02 s is 0.004 of a five second bar, so the last value above zero has to be
    // well under this limit.
    EXPECT_LT(p.panel->continuePro->fillAmount, 0.02f);
    EXPECT_TRUE(OrvoAdsMgr::Instance().waitingIcon());
    EXPECT_EQ(OrvoAdsMgr::Instance().waitingIconPosition(), OrvoAdsIconPosition::Left);
    for (const auto& button : p.panel->btns) EXPECT_TRUE(button->activeSelf());
}

TEST(PanelGameOver, AdsShowFlipsOncePerStepOfTheLostGame) {
    struct Case {
        const char* name;
        engine::RuntimePlatform platform;
        bool continues;  // the continue button during the countdown
        int flips;       // from an absent preference
        bool iconAsked;
    };
    const Case cases[] = {
        {"countdown ends on the over view", engine::RuntimePlatform::Android, false, 3, true},
        {"continue from the countdown", engine::RuntimePlatform::Android, true, 2, false},
        {"over view inside the editor", engine::RuntimePlatform::Editor, false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameOverPanel p(c.platform);
        ASSERT_NE(p.panel, nullptr);
        int flips = 0;
        int last = GameOverPanel::adsShow();
        const auto countFlips = [&] {
            // The preference toggles, so its final value cannot tell one flip from three.
            // Comparing it after each frame counts them.
            if (GameOverPanel::adsShow() != last) ++flips, last = GameOverPanel::adsShow();
        };
        p.panel->OnGameOver();
        countFlips();
        for (int i = 0; i < 400; ++i) {  // 8 s, one flip at most per frame
            // Frame 100 is 2 s after the loss: the offer is already showing and still has about 3
            // s to run. That is why this case expects one flip fewer than the countdown that runs
            // out.
            if (c.continues && i == 100) p.panel->ShowRewardAds();
            p.world.Run(0.02f);
            countFlips();
        }
        EXPECT_EQ(flips, c.flips);
        EXPECT_EQ(OrvoAdsMgr::Instance().waitingIcon(), c.iconAsked);
        EXPECT_EQ(p.open(), !c.continues);
    }
}

TEST(PanelGameOver, AContinueDropsTheCountdownsPendingOverView) {
    GameOverPanel p;
    ASSERT_NE(p.panel, nullptr);
    p.panel->OnGameOver();
    p.world.Run(1.5f);
    ASSERT_TRUE(p.continueShown());
    // Read straight after the press, so whatever the press itself does to the preference is
    // included. A later difference can then come only from a step that should have been dropped.
    const int adsShowAfterContinue = [&] {
        p.panel->ShowRewardAds();
        return GameOverPanel::adsShow();
    }();
    EXPECT_FALSE(p.open());

    p.world.Run(6.0f);  // well past the end of the countdown

    EXPECT_FALSE(OrvoAdsMgr::Instance().waitingIcon());
    EXPECT_EQ(GameOverPanel::adsShow(), adsShowAfterContinue);
    // The continue view keeps its own active flag although the panel has closed, which shows that
    // the pending switch to the over view did not happen behind the closed panel.
    EXPECT_TRUE(p.continueShown());
    EXPECT_FALSE(p.overShown());
    EXPECT_FALSE(p.open());
}

TEST(PanelGameOver, ANewLossCancelsTheEarlierCountdown) {
    GameOverPanel p;
    ASSERT_NE(p.panel, nullptr);
    // Starts the offer directly, without a loss before it, so its five seconds count from here.
    p.panel->ShowContinue();
    p.world.Run(3.0f);
    p.panel->OnGameOver();  // the old "ShowOver" was 2 s away
    // 5.2 s after the first offer began, so its switch to the over view would have happened by
    // now. The new offer, started about 0.3 s after the loss, still has about 3 s left.
    p.world.Run(2.2f);
    EXPECT_TRUE(p.continueShown());
    EXPECT_FALSE(OrvoAdsMgr::Instance().waitingIcon());
}

TEST(PanelGameOver, StoreReviewIsDueOnlyOnIosWithEnoughGamesAndNoReviewYet) {
    struct Case {
        const char* name;
        engine::RuntimePlatform platform;
        int gameTimes;
        int storeReviewTimes;
        bool due;
    };
    const Case cases[] = {
        {"ios, enough games", engine::RuntimePlatform::IPhonePlayer, 5, 0, true},
        {"ios, more than enough", engine::RuntimePlatform::IPhonePlayer, 40, 0, true},
        {"ios, too few games", engine::RuntimePlatform::IPhonePlayer, 4, 0, false},
        {"ios, already reviewed", engine::RuntimePlatform::IPhonePlayer, 5, 1, false},
        {"android, any counters", engine::RuntimePlatform::Android, 40, 0, false},
        {"desktop", engine::RuntimePlatform::Desktop, 40, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameOverPanel p(c.platform);
        ASSERT_NE(p.panel, nullptr);
        // Fixes the threshold so the cases do not depend on the template's value: 4 games lie
        // below it, 5 exactly on it and 40 above. Reaching the threshold is enough, it need not be
        // passed.
        p.panel->RequestStoreReviewGameTimesCount = 5;
        DataModel::Instance()._gameTimes = c.gameTimes;
        DataModel::Instance()._storeReviewTimes = c.storeReviewTimes;
        EXPECT_EQ(p.panel->NeedRequestStoreReview(), c.due);
    }
}

TEST(PanelGameOver, ContinuingWithoutAGameManagerSaysSoInsteadOfCrashing) {
    GameOverPanel p;
    ASSERT_NE(p.panel, nullptr);
    p.panel->OnGameOver();
    // This world holds no game manager, so the call can close the panel but has no game to resume.
    // The message can be looked up because ScreensWorld starts the log capture in its constructor.
    p.panel->ContinueGame();
    EXPECT_FALSE(p.open());
    EXPECT_TRUE(engine::Debug::CapturedContains(
        "PanelGameOver: gameMgr is not set; the lost game cannot continue", engine::Debug::Level::Error));
}

}  // namespace
