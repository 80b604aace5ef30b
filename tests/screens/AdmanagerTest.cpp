/*
 * Drives the ad manager through loads, shows, closes and reloads, with ad timing set by the test.
 * The Ads fixture starts the manager, so the first loads are under way when a test begins. Tests
 * then advance time with Run, call the manager and judge the result from its ad handles, the
 * overlays in the world and the captured log. Two clocks matter: loads and an ad's countdown use
 * real time, while the interstitial's reload delay uses game time, which stops under a full-screen
 * ad. The last test checks the settings parser by itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Presentation.h"
#include "engine/ui/Text.h"
#include "platform/Admanager.h"
#include "platform/adnetwork/AdNetworkSettings.h"
#include "platform/adnetwork/AdOverlay.h"
#include "platform/adnetwork/BannerView.h"
#include "platform/adnetwork/InterstitialAd.h"
#include "platform/adnetwork/RewardBasedVideoAd.h"
#include "tests/screens/ScreensWorld.h"

namespace {

using adnetwork::AdUnit;

// A world with the wrapper started; loads take one real second unless a test says otherwise.
struct Ads {
    ScreensWorld world;

    // The settings must be in place before the manager is, because its first loads have started by
    // the end of the short run below. Zero auto-close leaves an ad up until a test closes it, and
    // an empty unit id makes rewarded loads fail.
    explicit Ads(const std::string& rewardedUnit = {}, bool failLoads = false) {
        world.ads().loadSeconds = 1.0f;
        world.ads().failLoads = failLoads;
        world.ads().autoCloseSeconds = 0.0f;
        world.ads().rewardSeconds = 5.0f;
        world.ads().rewardedUnitId = rewardedUnit;
        world.PlaceAdmanager();
        world.Run(0.02f);
    }
    Admanager& ads() const { return *Admanager::instance(); }
    // Searches the world afresh on each call, so an empty result means no ad is on screen at that
    // moment.
    static std::vector<adnetwork::AdOverlay*> Overlays() {
        std::vector<adnetwork::AdOverlay*> found;
        engine::World::Current()->FindObjectsOfType(found);
        return found;
    }
};

TEST(Admanager, AShowWithNothingLoadedShowsNothingAndAsksForANewInterstitial) {
    Ads a;
    const adnetwork::InterstitialAd* first = a.ads().interstitial();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->state(), AdUnit::State::Loading);
    const size_t linesBefore = engine::Debug::Captured().size();

    a.ads().ShowInterstitialAd();

    EXPECT_TRUE(Ads::Overlays().empty());
    EXPECT_EQ(engine::Debug::Captured().size(), linesBefore);
    ASSERT_NE(a.ads().interstitial(), nullptr);
    // The old ad is compared by address only, as it may no longer exist.
    EXPECT_NE(a.ads().interstitial(), first);
    EXPECT_EQ(a.ads().interstitial()->state(), AdUnit::State::Loading);
}

// The reload is a delayed call of the game's: the ad on screen holds it as a pause does.
TEST(Admanager, AShownInterstitialIsReplacedFiveGameSecondsLaterAndAPauseHoldsTheReload) {
    struct Case {
        const char* name;
        float pausedSeconds;  // time scale 0 right after the show
    };
    const Case cases[] = {{"running", 0.0f}, {"paused for ten seconds", 10.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ads a;
        a.world.Run(1.1f);
        const adnetwork::InterstitialAd* shown = a.ads().interstitial();
        ASSERT_TRUE(shown->IsLoaded());

        a.ads().ShowInterstitialAd();
        ASSERT_EQ(Ads::Overlays().size(), 1u);
        a.world.Run(10.0f);
        EXPECT_EQ(a.ads().interstitial(), shown) << "no game time passes while the ad shows";
        Ads::Overlays().front()->Close();
        if (c.pausedSeconds > 0.0f) {
            engine::Time::SetTimeScale(0.0f);
            a.world.Run(c.pausedSeconds);
            EXPECT_EQ(a.ads().interstitial(), shown);
            engine::Time::SetTimeScale(1.0f);
        }
        // The two runs end at 4.9 and 5.1 game seconds after the close, either side of the
        // five-second mark. The ten seconds under the ad and the ten paused ones add nothing.
        a.world.Run(4.9f);
        EXPECT_EQ(a.ads().interstitial(), shown);
        a.world.Run(0.2f);
        EXPECT_NE(a.ads().interstitial(), shown);
        EXPECT_EQ(a.ads().interstitial()->state(), AdUnit::State::Loading);
    }
}

// The ad holds the game but runs itself, on real time: its countdown counts and its close
// button takes the pointer.
TEST(Admanager, AFullScreenAdHoldsTheGameWhileItsCountdownAndCloseButtonWork) {
    Ads a;
    engine::ui::Presentation::Install(a.world.engine(), true);
    // Overrides the fixture's zero before the show, so this ad counts down from 3.
    a.world.ads().autoCloseSeconds = 3.0f;
    a.world.Run(1.1f);
    a.ads().ShowInterstitialAd();
    a.world.Run(0.02f);
    ASSERT_EQ(Ads::Overlays().size(), 1u);
    engine::World& world = a.world.engine().world();
    EXPECT_TRUE(world.suspended());
    const engine::ui::Text* countdown = Ads::Overlays().front()->countdown.get();
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->text, "Closes in 3 s");
    // About 1.12 seconds have passed since the show, leaving 1.88, which the label gives as 2.
    a.world.Run(1.1f);
    EXPECT_EQ(countdown->text, "Closes in 2 s");

    const auto close = engine::ui::Presentation::Locate("AdCloseButton");
    ASSERT_TRUE(close);
    // Time runs between press and release, so that the button can take the press before the
    // release arrives.
    engine::Input::FeedPointerDown(*close);
    a.world.Run(0.02f);
    engine::Input::FeedPointerUp(*close);
    a.world.Run(0.04f);
    EXPECT_TRUE(Ads::Overlays().empty());
    EXPECT_FALSE(world.suspended());
}

TEST(Admanager, AFailedInterstitialLoadIsOnlyNoticedByTheNextShow) {
    Ads a({}, true);
    a.world.Run(1.5f);
    const adnetwork::InterstitialAd* failed = a.ads().interstitial();
    EXPECT_EQ(failed->state(), AdUnit::State::Failed);
    // The failed ad keeps its place until this call, which shows nothing but swaps in a new one.
    a.ads().ShowInterstitialAd();
    EXPECT_TRUE(Ads::Overlays().empty());
    EXPECT_NE(a.ads().interstitial(), failed);
}

TEST(Admanager, ARewardedShowWithNoVideoFallsBackToTheInterstitialAndReloadsThreeSecondsLater) {
    Ads a;  // no rewarded unit configured: every rewarded load fails
    a.world.Run(1.5f);
    EXPECT_EQ(engine::Debug::CapturedCount("Failed to load rewarded video ad : No ad unit id"), 1);

    a.ads().ShowRewardedAd();
    EXPECT_TRUE(engine::Debug::CapturedContains("Rewarded ad not loaded"));
    EXPECT_EQ(Ads::Overlays().size(), 1u);  // the interstitial that was ready
    ASSERT_EQ(Ads::Overlays().size(), 1u);
    // Closed without a run in between, so the whole three-second wait still lies ahead.
    Ads::Overlays().front()->Close();

    a.world.Run(2.9f);
    EXPECT_EQ(engine::Debug::CapturedCount("Failed to load rewarded video ad : No ad unit id"), 1);
    a.world.Run(1.3f);  // reloaded at 3 s, failed a second later
    EXPECT_EQ(engine::Debug::CapturedCount("Failed to load rewarded video ad : No ad unit id"), 2);
}

TEST(Admanager, ARewardedVideoReportsItsRewardOnlyWhenWatchedAndReloadsOnClose) {
    struct Case {
        const char* name;
        float watchedSeconds;
        bool rewarded;
    };
    const Case cases[] = {{"watched to the end", 5.2f, true}, {"closed early", 2.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture per case also has to mean a fresh captured log: the reward line from the
        // first case would otherwise fail the second, and the load count would pass 2.
        Ads a("test-rewarded-unit");
        a.world.ads().rewardType = "gems";
        a.world.ads().rewardAmount = 2.5;
        a.world.Run(1.5f);
        EXPECT_TRUE(engine::Debug::CapturedContains("Rewarded Video ad loaded successfully"));

        a.ads().ShowRewardedAd();
        ASSERT_EQ(Ads::Overlays().size(), 1u);
        // The reward is due at 5 seconds, so 5.2 earns it and 2.0 does not.
        a.world.Run(c.watchedSeconds);
        Ads::Overlays().front()->Close();

        EXPECT_EQ(engine::Debug::CapturedContains("You have been rewarded with  2.5 gems"), c.rewarded);
        EXPECT_TRUE(engine::Debug::CapturedContains("Rewarded video has closed"));
        a.world.Run(1.1f);
        // One line comes from the first load and one from the reload that the close started, which
        // needs its full second.
        EXPECT_EQ(engine::Debug::CapturedCount("Rewarded Video ad loaded successfully"), 2);
    }
}

TEST(Admanager, TheRewardLineIsTheFixedTextTheAmountOneBlankAndTheType) {
    struct Case {
        double amount;
        const char* type;
        const char* line;
    };
    // Two blanks precede the amount. Amounts print without padding, 1 rather than 1.0, and an
    // empty type still leaves the blank after the amount.
    const Case cases[] = {{1.0, "coins", "You have been rewarded with  1 coins"},
                          {0.1, "lives", "You have been rewarded with  0.1 lives"},
                          {250.75, "", "You have been rewarded with  250.75 "}};
    Ads a;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Calls the handler directly, so no video has to load or play. One log serves all three
        // cases, which works because each expected line differs.
        a.ads().HandleRewardBasedVideoRewarded(adnetwork::RewardBasedVideoAd::Instance(), {c.type, c.amount});
        EXPECT_TRUE(engine::Debug::CapturedContains(c.line));
    }
}

TEST(Admanager, ALaterCopyRemovesItselfAndTheFirstStaysTheInstance) {
    Ads a;
    Admanager* first = Admanager::instance().get();
    engine::GameObject* second = a.world.PlaceAdmanager();
    a.world.Run(0.02f);
    EXPECT_EQ(Admanager::instance().get(), first);
    // The extra component goes, while the object that carried it stays.
    EXPECT_EQ(second->GetComponent<Admanager>(), nullptr);
    EXPECT_FALSE(second->isDestroyed());
    EXPECT_TRUE(first->gameObject()->survivesSceneLoad());
}

TEST(Admanager, ABannerShowsAtTheBottomOnceLoadedAndANewRequestReplacesTheHandle) {
    Ads a;
    a.ads().RequestBanner();
    const adnetwork::BannerView* first = a.ads().banner();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->size().width, 320);
    EXPECT_EQ(first->size().height, 50);
    EXPECT_EQ(first->position(), adnetwork::AdPosition::Bottom);
    // The handle exists at once but stays hidden until the one-second load is done.
    EXPECT_FALSE(first->isVisible());
    a.world.Run(1.1f);
    EXPECT_TRUE(first->isVisible());

    a.ads().RequestBanner();
    EXPECT_NE(a.ads().banner(), first);
    a.world.Run(1.1f);
    EXPECT_TRUE(a.ads().banner()->isVisible());

    a.ads().HideBanner();
    EXPECT_FALSE(a.ads().banner()->isVisible());
}

TEST(AdNetworkSettings, ReadsKnownKeysAndLogsTheRest) {
    engine::Debug::StartCapture();
    const adnetwork::AdNetworkSettings s = adnetwork::AdNetworkSettings::Parse(
        "# comment\nbannerUnitId = unit-b\nloadSeconds = 2.5\nfailLoads = true\nloadSeconds = soon\nmystery "
        "= 1\n"
        "no equals sign\n",
        "test");
    EXPECT_EQ(s.bannerUnitId, "unit-b");
    EXPECT_FLOAT_EQ(s.loadSeconds, 2.5f);
    EXPECT_TRUE(s.failLoads);
    EXPECT_TRUE(engine::Debug::CapturedContains("Ad network settings test:5: bad value for \"loadSeconds\"",
                                                engine::Debug::Level::Warning));
    EXPECT_TRUE(engine::Debug::CapturedContains("Ad network settings test:6: unknown key \"mystery\"",
                                                engine::Debug::Level::Warning));
    EXPECT_TRUE(engine::Debug::CapturedContains("test:7: expected \"key = value\"",
                                                engine::Debug::Level::Warning));
    engine::Debug::StopCapture();
}

}  // namespace
