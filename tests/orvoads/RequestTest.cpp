/*
 * Checks which events the ad manager raises for show and close requests, in what order, and when
 * it raises none. Standard writes a small catalogue, Start brings the manager up, and the steps
 * call the manager and advance frames. A show call only leaves a request waiting until a frame
 * serves it, whereas a close acts at once. Steps without a frame between two calls therefore test
 * pending requests, and steps with one test an ad on screen. The whole event list is compared, so
 * an extra event fails just like a missing one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/ui/RawImage.h"
#include "orvoads/OrvoAdsMgr.h"
#include "orvoads/OrvoAdsUI.h"
#include "tests/orvoads/AdsWorld.h"

namespace {

using P = OrvoAdsIconPosition;
using Events = std::vector<std::string>;

// The links differ, so the URL opened by a touch tells which app's creative is on screen.
constexpr const char* kInsertLink = "https://ads.example.com/insert-app";
constexpr const char* kRewardLink = "https://ads.example.com/reward-app";

// A catalogue with one creative of each kind, each from another app.
void Standard(AdsWorld& w) {
    w.Sample("icons/foxdash.png");
    w.Sample("inserts/foxdash.png");
    w.Sample("inserts/froghop.png");
    // App 2 passes no link and gets the default of AdsWorld::App, which the icon-touch row
    // expects. The reward counts down from 5 seconds; the rows below close it after 2 and after 6.
    w.Catalogue(
        AdsWorld::App("2", "<icon>" + AdsWorld::Creative("icons/foxdash.png", "image", 10, 3) + "</icon>") +
        AdsWorld::App("3",
                      "<insert>" + AdsWorld::Creative("inserts/foxdash.png", "image", 5, 3) + "</insert>",
                      kInsertLink) +
        AdsWorld::App("4",
                      "<reward>" + AdsWorld::Creative("inserts/froghop.png", "image", 5, 3) + "</reward>",
                      kRewardLink));
}

// Inserts and rewards share this node, so it tells that an ad is up but not which kind; isReward
// tells that.
bool FullScreenShowing(AdsWorld& w) { return w.view().fullScreenImageNode->gameObject()->activeSelf(); }
bool IconShowing(AdsWorld& w) { return w.view().iconImage->gameObject()->activeSelf(); }

TEST(AdRequests, RequestsAndClosesRaiseTheirEventsInOrder) {
    struct Case {
        const char* name;
        std::function<void(AdsWorld&)> steps;
        Events expected;
        // May be null when the event list says everything; the loop tests it before calling.
        std::function<void(AdsWorld&)> check;
    };
    const Case cases[] = {
        {"two icon requests before a frame show one icon, at the second place",
         [](AdsWorld& w) {
             // The second call overwrites the place of the request still waiting, hence one open
             // event and the (1, 1) anchor of the top right.
             w.mgr().ShowIcon(P::Left);
             w.mgr().ShowIcon(P::TopRight);
             w.Frames(2);
         },
         {"OnIconAdOpened"},
         [](AdsWorld& w) {
             EXPECT_TRUE(IconShowing(w));
             EXPECT_EQ(w.view().iconImage->transform()->rect.anchorMin, glm::vec2(1.0f, 1.0f));
         }},
        {"an insert and a reward in one frame: the reward replaces the insert at once",
         [](AdsWorld& w) {
             // Both requests wait when the frame runs. The insert opens and the reward takes its
             // place in that same frame, without a close event for the insert.
             w.mgr().ShowInsert();
             w.mgr().ShowReward();
             w.Frames(1);
             w.view().fullScreenAdsTouch();
         },
         {"OnInsertAdOpened", "OnRewardOpened"},
         [](AdsWorld& w) {
             EXPECT_TRUE(w.view().isReward);
             ASSERT_FALSE(engine::Application::openedURLs().empty());
             EXPECT_EQ(engine::Application::openedURLs().back(), kRewardLink);
         }},
        {"closing the icon when none shows",
         [](AdsWorld& w) { w.mgr().CloseIcon(); },
         {"OnIconAdClosed"},
         nullptr},
        {"closing an insert while a reward shows only clears the insert request",
         [](AdsWorld& w) {
             w.mgr().ShowReward();
             w.Frames(1);
             // No frame runs between this request and its close, so the insert is withdrawn before
             // it opens and raises neither of its events.
             w.mgr().ShowInsert();
             w.mgr().CloseInsert();
             w.Frames(1);
         },
         {"OnRewardOpened"},
         [](AdsWorld& w) {
             EXPECT_TRUE(FullScreenShowing(w));
             EXPECT_FALSE(w.mgr().waitingInsert());
         }},
        {"closing a reward while an insert shows only clears the reward request",
         [](AdsWorld& w) {
             w.mgr().ShowInsert();
             w.Frames(1);
             // The close names the other kind of ad, so the insert on screen stays and no reward
             // event is raised.
             w.mgr().CloseReward();
         },
         {"OnInsertAdOpened"},
         [](AdsWorld& w) { EXPECT_TRUE(FullScreenShowing(w)); }},
        {"closing a reward after its countdown earns the reward first",
         [](AdsWorld& w) {
             w.mgr().ShowReward();
             w.Seconds(6.0f);
             w.mgr().CloseReward();
         },
         {"OnRewardOpened", "OnAdRewarded", "OnRewardAdClosed"},
         [](AdsWorld& w) { EXPECT_FALSE(FullScreenShowing(w)); }},
        {"closing a reward before its countdown ends earns nothing",
         [](AdsWorld& w) {
             w.mgr().ShowReward();
             w.Seconds(2.0f);
             w.mgr().CloseReward();
         },
         {"OnRewardOpened", "OnRewardAdClosed"},
         [](AdsWorld& w) { EXPECT_FALSE(FullScreenShowing(w)); }},
        {"closing an insert that shows",
         [](AdsWorld& w) {
             w.mgr().ShowInsert();
             w.Frames(1);
             w.mgr().CloseInsert();
         },
         {"OnInsertAdOpened", "OnInsertAdClosed"},
         [](AdsWorld& w) { EXPECT_FALSE(FullScreenShowing(w)); }},
        {"touching the icon opens its app's link and keeps it",
         [](AdsWorld& w) {
             w.mgr().ShowIcon(P::Left);
             w.Frames(1);
             w.view().iconAdsTouch();
         },
         {"OnIconAdOpened"},
         [](AdsWorld& w) {
             EXPECT_TRUE(IconShowing(w));
             EXPECT_EQ(engine::Application::openedURLs().back(), "https://ads.example.com/a");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld w;
        Standard(w);
        w.Start();
        c.steps(w);
        EXPECT_EQ(w.events, c.expected);
        if (c.check) c.check(w);
    }
}

TEST(AdRequests, RequestsThatCannotBeServedAreDroppedWithoutAnEvent) {
    struct Case {
        const char* name;
        std::function<void(AdsWorld&)> catalogue;
        int errors;
    };
    // An empty choice is normal and logs nothing, while a file that fails to decode is reported;
    // both end with the request dropped.
    const Case cases[] = {
        {"no icon in the catalogue",
         [](AdsWorld& w) {
             w.Sample("inserts/foxdash.png");
             w.Catalogue(AdsWorld::App(
                 "2", "<insert>" + AdsWorld::Creative("inserts/foxdash.png", "image", 5, 3) + "</insert>"));
         },
         0},
        {"an icon image that does not decode",
         [](AdsWorld& w) {
             w.WriteAdFile("icons/broken.png", "not a picture");
             w.Catalogue(AdsWorld::App(
                 "2", "<icon>" + AdsWorld::Creative("icons/broken.png", "image", 5, 3) + "</icon>"));
         },
         2},  // the decoder's line and ours
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld w;
        c.catalogue(w);
        w.Start();
        engine::Debug::StartCapture();
        w.mgr().ShowIcon(P::Left);
        // Two frames run on purpose: a request retried in the second would log its errors again
        // and miss the expected count.
        w.Frames(2);
        EXPECT_FALSE(w.mgr().waitingIcon());
        EXPECT_FALSE(IconShowing(w));
        EXPECT_TRUE(w.events.empty());
        EXPECT_EQ(engine::Debug::ErrorCount(), c.errors);
    }
}

TEST(AdRequests, BeforeInitRequestsWaitAndClosesRaiseNothing) {
    AdsWorld w;
    Standard(w);
    w.mgr().ShowIcon(P::Bottom);
    w.mgr().ShowInsert();
    w.mgr().CloseIcon();
    // Asking again after the close makes sure an icon request is waiting, whether or not the close
    // withdrew the first one.
    w.mgr().ShowIcon(P::Bottom);
    w.Frames(3);
    EXPECT_TRUE(w.events.empty());
    EXPECT_TRUE(w.mgr().waitingIcon());
    EXPECT_TRUE(w.mgr().waitingInsert());
    w.mgr().Init("1");
    w.Frames(1);  // the view sets up and serves what is pending in its first frame
    // Pending requests are served icon first, then insert, both within this one frame.
    EXPECT_EQ(w.events, (Events{"OnIconAdOpened", "OnInsertAdOpened"}));
    // Anchor (0.5, 0) is the bottom place, so the position given before Init was kept.
    EXPECT_EQ(w.view().iconImage->transform()->rect.anchorMin, glm::vec2(0.5f, 0.0f));
}

TEST(AdRequests, AListenerThatLeavesIsNotCalledAgain) {
    AdsWorld w;
    Standard(w);
    w.Start();
    int calls = 0;
    const int token = w.mgr().OnIconAdClosed.Subscribe([&calls](OrvoAdsMgr* sender, const void* e) {
        EXPECT_EQ(sender, &OrvoAdsMgr::Instance());
        EXPECT_EQ(e, nullptr);
        ++calls;
    });
    // Closing with no icon up still raises the event, which makes it a simple way to raise it
    // twice.
    w.mgr().CloseIcon();
    w.mgr().OnIconAdClosed.Unsubscribe(token);
    w.mgr().CloseIcon();
    EXPECT_EQ(calls, 1);
    // The recorder hears both closes, so Unsubscribe removed just the listener that the token
    // belongs to.
    EXPECT_EQ(w.events, (Events{"OnIconAdClosed", "OnIconAdClosed"}));
}

}  // namespace
