/*
 * Drives the "adstest" scene with real pointer input and checks the text it logs on screen, then
 * checks the icon on the game's own game-over view. Harness loads the scene and finds its
 * OrvoAdsTest object; a tap is fed through the event system, so hit testing and layering are part
 * of what is tested. Table tests build a fresh world per row, which lets them compare the whole
 * log or the last event without clearing anything. Two listeners matter here: the recorder behind
 * w.events, and the harness object, which comes and goes with its scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/GameMgr.h"
#include "orvoads/OrvoAdsMgr.h"
#include "orvoads/OrvoAdsTest.h"
#include "orvoads/OrvoAdsUI.h"
#include "tests/orvoads/AdsWorld.h"
#include "ui/PanelGameOver.h"

namespace {

// The "adstest" scene over the packaged sample ads.
struct Harness {
    AdsWorld w;
    // Stays null when the scene does not load, so tests assert on it before the first tap. It
    // points into the loaded scene and must not be used once another scene replaces it.
    OrvoAdsTest* test = nullptr;

    Harness() {
        w.engine.scenes().LoadSceneList();
        if (!w.engine.scenes().LoadSceneNow("adstest")) return;
        w.Frames(1);
        test = engine::World::Current()->FindObjectOfType<OrvoAdsTest>();
    }
    // The on-screen log below its heading line.
    std::string log() const {
        // The +1 skips the newline itself: "Log:\nCloseIcon\n" gives "CloseIcon\n". Without a
        // newline, npos + 1 wraps to 0 and the whole text is returned.
        const std::string& all = test->text->text;
        return all.substr(all.find('\n') + 1);
    }
    // A real press and release on a named object's centre, through the event system.
    void Tap(const std::string& name) {
        const auto at = engine::ui::Presentation::Locate(name);
        // A fatal assertion in a helper returns from the helper only; the calling test is marked
        // as failed but goes on.
        ASSERT_TRUE(at) << name;
        TapAt(*at);
    }
    void TapAt(glm::vec2 at) {
        // Press and release get a frame each, so the event system sees the pointer down before it
        // sees it up.
        engine::Input::FeedPointerDown(at);
        w.Frames(1);
        engine::Input::FeedPointerUp(at);
        w.Frames(1);
    }
};

TEST(AdHarness, TheButtonsLogTheirLinesAndTheEventsThatFollow) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, float>> taps;  // button, seconds to wait after it
        std::string log;
    };
    // The waits decide the reward rows: after 8 seconds the countdown is over and the earned line
    // comes before the closed line, while after 2 seconds only the closed line appears.
    const Case cases[] = {
        {"show icon logs only its own line", {{"ShowIconButton", 0.5f}}, "ShowIcon\n"},
        {"close icon with none showing", {{"CloseIconButton", 0.1f}}, "CloseIcon\nOnIconAdClosed\n"},
        {"show and close an icon",
         {{"ShowIconButton", 0.5f}, {"CloseIconButton", 0.1f}},
         "ShowIcon\nCloseIcon\nOnIconAdClosed\n"},
        {"an insert closed from the harness while it shows",
         {{"ShowInsertButton", 1.0f}, {"CloseInsertButton", 0.1f}},
         "ShowInsert\nCloseInsert\nOnInsertAdClosed\n"},
        {"a reward closed after its countdown",
         {{"ShowRewardButton", 8.0f}, {"CloseRewardButton", 0.1f}},
         "ShowReward\nCloseReward\nOnAdRewarde\nOnRewardAdClosed\n"},
        {"a reward closed early",
         {{"ShowRewardButton", 2.0f}, {"CloseRewardButton", 0.1f}},
         "ShowReward\nCloseReward\nOnRewardAdClosed\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        ASSERT_NE(h.test, nullptr);
        for (const auto& [button, wait] : c.taps) {
            h.Tap(button);  // the harness's canvas is above a full-screen ad, so this reaches it
            h.w.Seconds(wait);
        }
        EXPECT_EQ(h.log(), c.log);
    }
}

TEST(AdHarness, ShowIconPutsAnIconInTheTopRightCorner) {
    Harness h;
    ASSERT_NE(h.test, nullptr);
    h.Tap("ShowIconButton");
    h.w.Frames(1);
    OrvoAdsUI& v = h.w.view();
    ASSERT_TRUE(v.iconImage->gameObject()->activeSelf());
    const glm::vec4 r = engine::ui::RectLayout::ScreenRect(*v.iconImage->gameObject());
    // The rectangle is a position plus a size, so x + z is the right edge and y + w the top edge,
    // with y growing upwards.
    EXPECT_NEAR(r.x + r.z, 720.0f, 0.5f);
    EXPECT_NEAR(r.y + r.w, 1280.0f, 0.5f);
}

TEST(AdHarness, APressOnTheHarnessObjectLogsDown) {
    struct Case {
        const char* name;
        glm::vec2 offset;  // from the harness object's centre, pixels
        bool coveredByAnAd;
        int downs;
    };
    // Offsets are in screen pixels with y up, so -150 lands below the object. The last row taps
    // the object's centre too, but a full-screen ad takes the press.
    const Case cases[] = {{"on it", {0, 0}, false, 1},
                          {"near its edge", {60, 60}, false, 1},
                          {"beside it", {0, -150}, false, 0},
                          {"under a full-screen ad", {0, 0}, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        ASSERT_NE(h.test, nullptr);
        if (c.coveredByAnAd) {
            h.Tap("ShowInsertButton");
            h.w.Frames(2);
        }
        const glm::vec2 centre = *engine::ui::Presentation::Locate("OrvoAdsTest");
        // Capture starts after loading and after the ad has opened, so the count covers the tap
        // alone.
        engine::Debug::StartCapture();
        h.TapAt(centre + c.offset);
        int downs = 0;
        for (const auto& line : engine::Debug::Captured())
            if (line.level == engine::Debug::Level::Error && line.text == "Down") ++downs;
        EXPECT_EQ(downs, c.downs);
    }
}

TEST(AdHarness, AHarnessThatIsGoneIsNeverCalled) {
    Harness h;
    ASSERT_NE(h.test, nullptr);
    OrvoAdsMgr& mgr = h.w.mgr();
    EXPECT_EQ(mgr.OnIconAdClosed.listenerCount(), 2u);  // the recorder and the harness
    // Loading another scene removes the harness, and its four subscriptions have to go with it;
    // one left behind would be called on a destroyed object by the Raise below.
    h.w.engine.scenes().LoadSceneNow("empty");
    h.w.Frames(1);
    EXPECT_EQ(mgr.OnAdRewarded.listenerCount(), 1u);
    EXPECT_EQ(mgr.OnIconAdClosed.listenerCount(), 1u);
    EXPECT_EQ(mgr.OnInsertAdClosed.listenerCount(), 1u);
    EXPECT_EQ(mgr.OnRewardAdClosed.listenerCount(), 1u);
    mgr.OnIconAdClosed.Raise(&mgr);
    EXPECT_EQ(h.w.events, (std::vector<std::string>{"OnIconAdClosed"}));
    // A second start of the harness finds the manager started and does nothing more.
    h.w.engine.scenes().LoadSceneNow("adstest");
    h.w.Frames(1);
    // A null view shows that the second start built no new one.
    EXPECT_EQ(mgr.view(), nullptr);
}

TEST(AdHarness, ADamagedCatalogueLeavesTheButtonsWorkingWithoutEventLines) {
    // AdsWorld is used directly because Harness loads the scene in its constructor, and the
    // catalogue has to be replaced before that.
    AdsWorld w;
    w.Catalogue("<!-- not allowed here -->");
    // The error is logged while the scene starts, so capture has to begin before the load.
    engine::Debug::StartCapture();
    w.engine.scenes().LoadSceneList();
    ASSERT_TRUE(w.engine.scenes().LoadSceneNow("adstest"));
    w.Frames(1);
    EXPECT_EQ(engine::Debug::ErrorCount(), 1);
    auto* test = engine::World::Current()->FindObjectOfType<OrvoAdsTest>();
    ASSERT_NE(test, nullptr);
    test->CloseIcon();
    EXPECT_EQ(test->text->text, "Log:\nCloseIcon\n");
    EXPECT_EQ(w.events,
              (std::vector<std::string>{"OnIconAdClosed"}));  // raised, but the harness is not listening
}

// ---- the game scene ---------------------------------------------------------------------------

TEST(AdGameScene, TheGameOverIconShowsAtLeftAndEveryWayOutClosesIt) {
    struct Case {
        const char* name;
        std::function<void(GameMgr&, PanelGameOver&)> leave;
    };
    // The first two rows leave by calling the game directly, the third by clicking the panel's own
    // button; all three have to close the icon.
    const Case cases[] = {
        {"replay", [](GameMgr& g, PanelGameOver&) { g.StartGame(); }},
        {"continue", [](GameMgr& g, PanelGameOver&) { g.ContinueGame(); }},
        {"home button",
         [](GameMgr&, PanelGameOver& p) {
             auto* home = p.gameObject()->FindChild("Card/OverView/MenuButton");
             ASSERT_NE(home, nullptr);
             home->GetComponent<engine::ui::Button>()->Click();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld w;
        w.engine.scenes().LoadSceneList();
        ASSERT_TRUE(w.engine.scenes().LoadSceneNow("play"));
        w.Seconds(0.2f);
        auto* game = engine::World::Current()->FindObjectOfType<GameMgr>();
        ASSERT_NE(game, nullptr);
        PanelGameOver* panel = game->panelGameOver.get();
        game->StartGame();
        w.Seconds(0.5f);
        game->OnGameOver(1.0f);
        // The network's interstitials hold the game a while; then the panel, its five-second
        // offer, and the over view.
        for (int i = 0; i < 30 * 60 && !panel->showover->activeInHierarchy(); ++i) w.Frames(1);
        // The loop gives up after 30 * 60 = 1800 frames; this assertion tells such a timeout from
        // the view having appeared.
        ASSERT_TRUE(panel->showover->activeInHierarchy());
        w.Frames(2);
        OrvoAdsUI& v = w.view();
        ASSERT_TRUE(v.iconImage->gameObject()->activeInHierarchy());
        // Anchor (0, 0.5) is the middle of the left edge.
        EXPECT_EQ(v.iconImage->transform()->rect.anchorMin, glm::vec2(0.0f, 0.5f));
        // Interstitials shown earlier may have recorded events too, so only the last one is
        // compared.
        EXPECT_EQ(w.events.back(), "OnIconAdOpened");
        c.leave(*game, *panel);
        w.Frames(1);
        // activeSelf is read rather than activeInHierarchy, so the icon itself must be switched
        // off, not just hidden along with a parent.
        EXPECT_FALSE(v.iconImage->gameObject()->activeSelf());
        EXPECT_EQ(w.events.back(), "OnIconAdClosed");
    }
}

}  // namespace
