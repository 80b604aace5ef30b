/*
 * Drives the ad view directly, without going through the manager's requests, and checks its
 * delayed calls, layout, icon dragging, close-button timing, video preparation, countdown and
 * reward rules. A test gets the view from Start, plays a picture or a video, advances frames or
 * seconds, and reads the public widgets or the callbacks it added. A full-screen ad is an insert
 * or a reward depending on isReward, which has to be set before the close that reports it. Picture
 * ads start their clock when played, video ads only once the player is prepared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "orvoads/OrvoAdsMgr.h"
#include "orvoads/OrvoAdsUI.h"
#include "tests/orvoads/AdsWorld.h"

namespace {

using P = OrvoAdsIconPosition;
using engine::Color;

std::shared_ptr<engine::Texture2D> Picture() { return std::make_shared<engine::Texture2D>(8, 8); }
// Null counts as inactive, and so does an object under an inactive parent, which activeSelf alone
// would miss.
bool Active(engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
bool Active(engine::GameObject* o) { return o && o->activeInHierarchy(); }
// A press of a button the player can see.
void Press(engine::ui::Button* button) {
    // Click is called without any pointer input, so this check stands in for the player being able
    // to see the button.
    ASSERT_TRUE(Active(button)) << "pressing a hidden button";
    button->Click();
}

TEST(AdView, DelayedCallsRunOnceInTheFrameTheyComeDue) {
    AdsWorld w;
    OrvoAdsUI& v = w.Start();
    struct Case {
        const char* name;
        std::vector<float> delays;
        int frames;
        std::vector<int> expectedRuns;  // per call
    };
    const Case cases[] = {
        {"a delay of 0 runs in the next frame", {0.0f}, 1, {1}},
        {"a negative delay too", {-1.0f}, 1, {1}},
        {"not before its time", {0.1f}, 5, {0}},
        {"two due in one frame both run, once", {0.05f, 0.05f}, 10, {1, 1}},
        {"one early one late", {0.0f, 1.0f}, 3, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> runs(c.delays.size(), 0);
        int lastId = 0;
        for (size_t i = 0; i < c.delays.size(); ++i) {
            const int id = v.DelayCall(c.delays[i], [&runs, i] { ++runs[i]; });
            // A lastId of 0 means no call was made yet in this row, so the first id is not
            // compared; later ones must follow by exactly 1.
            if (lastId) {
                EXPECT_EQ(id, lastId + 1);
            }
            lastId = id;
        }
        EXPECT_EQ(runs, std::vector<int>(c.delays.size(), 0));  // never during the call
        w.Frames(c.frames);
        EXPECT_EQ(runs, c.expectedRuns);
        // Calls still pending hold a reference to runs, which ends with this pass of the loop. The
        // 0.1 and 1.0 second rows each leave one behind, so they must be dropped here.
        v.StopAllDelay();
    }
    // Cancelling: pending ids go, ids that ran or never were are ignored.
    int ran = 0;
    std::vector<int> ids = {v.DelayCall(0.0f, [&ran] { ++ran; })};
    w.Frames(1);
    // Adding 10 makes a failed cancel visible: ran would end at 11 instead of 1.
    ids.push_back(v.DelayCall(0.1f, [&ran] { ran += 10; }));
    // The list now holds an id that already ran, one still pending and one that was not handed
    // out.
    ids.push_back(999);
    v.StopDelay(ids);
    // StopDelay also empties the caller's list, so stale ids cannot be passed again.
    EXPECT_TRUE(ids.empty());
    w.Frames(20);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(v.pendingDelayCount(), 0u);
}

TEST(AdView, SetUpChoosesTheFullScreenAreaByOrientation) {
    struct Case {
        glm::ivec2 screen;
        bool portrait;
        glm::vec2 reference;
    };
    // Only a screen taller than wide is portrait, so the square one gets the landscape layout.
    const Case cases[] = {{{1080, 1920}, true, {720, 1280}},
                          {{720, 1280}, true, {720, 1280}},
                          {{1920, 1080}, false, {1280, 720}},
                          {{1000, 1000}, false, {1280, 720}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
        AdsWorld w(c.screen);
        OrvoAdsUI& v = w.Start();
        EXPECT_EQ(v.canvas->scaler()->referenceResolution, c.reference);
        EXPECT_EQ(v.fullScreenImage(), c.portrait ? v.fullScreenImageH.get() : v.fullScreenImageW.get());
        EXPECT_TRUE(v.fullScreenImage()->gameObject()->activeSelf());
        EXPECT_FALSE(v.CloseWnd->activeSelf());
        // The render texture follows the reference resolution, not the screen: 1080x1920 still
        // gets a 720x1280 texture.
        EXPECT_EQ(v.fullScreenVideoPlayer->targetTexture->width(), static_cast<int>(c.reference.x));
        EXPECT_EQ(v.fullScreenVideoPlayer->targetTexture->height(), static_cast<int>(c.reference.y));
        EXPECT_EQ(v.iconVideoPlayer->targetTexture->width(), 200);
        EXPECT_EQ(v.audioFull(), nullptr);  // off the phone the video plays its own sound
        EXPECT_EQ(v.fullScreenVideoPlayer->audioOutputMode, engine::VideoAudioOutputMode::Direct);
    }
}

TEST(AdView, TheIconSitsJustInsideEachOfItsEightPlaces) {
    struct Case {
        P position;
        glm::vec2 anchor, offset;
        bool left, right, top, bottom;  // edges of the screen the tile touches
    };
    // Offsets are half of the 200-unit tile, directed inwards from the anchor. On a 720 wide
    // canvas, Right puts the centre at 720 - 100 = 620, so the tile spans 520 to 720 and touches
    // the edge.
    const Case cases[] = {
        {P::Top, {0.5f, 1}, {0, -100}, false, false, true, false},
        {P::Bottom, {0.5f, 0}, {0, 100}, false, false, false, true},
        {P::Left, {0, 0.5f}, {100, 0}, true, false, false, false},
        {P::Right, {1, 0.5f}, {-100, 0}, false, true, false, false},
        {P::TopLeft, {0, 1}, {100, -100}, true, false, true, false},
        {P::TopRight, {1, 1}, {-100, -100}, false, true, true, false},
        {P::BottomLeft, {0, 0}, {100, 100}, true, false, false, true},
        {P::BottomRight, {1, 0}, {-100, 100}, false, true, false, true},
    };
    // Both screens equal their reference resolution, so canvas units and screen pixels are the
    // same and can be compared directly.
    for (glm::ivec2 screen : {glm::ivec2(720, 1280), glm::ivec2(1280, 720)}) {
        AdsWorld w(screen);
        OrvoAdsUI& v = w.Start();
        v.PlayIconImage(Picture(), 10, 3);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(static_cast<int>(c.position)) + " on " + std::to_string(screen.x));
            v.SetIconPosition(c.position);
            const engine::RectData& r = v.iconImage->transform()->rect;
            EXPECT_EQ(r.anchorMin, c.anchor);
            EXPECT_EQ(r.anchorMax, c.anchor);
            EXPECT_EQ(r.anchoredPosition, c.offset);
            // The frame lets the layout take up the new anchor before the screen rectangle is
            // read.
            w.Frames(1);
            const glm::vec4 s = engine::ui::RectLayout::ScreenRect(*v.iconImage->gameObject());
            EXPECT_GE(s.x, -0.5f);
            EXPECT_GE(s.y, -0.5f);
            EXPECT_LE(s.x + s.z, screen.x + 0.5f);
            EXPECT_LE(s.y + s.w, screen.y + 0.5f);
            // Comparing for equality works both ways: the tile must touch the edges the row names
            // and stay clear of the others, within half a pixel.
            EXPECT_EQ(std::abs(s.x) < 0.5f, c.left);
            EXPECT_EQ(std::abs(s.x + s.z - screen.x) < 0.5f, c.right);
            EXPECT_EQ(std::abs(s.y + s.w - screen.y) < 0.5f, c.top);
            EXPECT_EQ(std::abs(s.y) < 0.5f, c.bottom);
        }
        // Not a place: nothing moves.
        v.SetIconPosition(P::TopLeft);
        v.SetIconPosition(static_cast<P>(8));
        // The anchor and offset of TopLeft must still be in place after the invalid value.
        EXPECT_EQ(v.iconImage->transform()->rect.anchorMin, glm::vec2(0, 1));
        EXPECT_EQ(v.iconImage->transform()->rect.anchoredPosition, glm::vec2(100, -100));
    }
}

TEST(AdView, TheIconCloseButtonShowsAtTheEarlierOfItsTimes) {
    struct Case {
        float show, canClose;
        std::vector<std::pair<float, bool>> at;  // seconds after showing -> close button shown
    };
    // With 10 and 3 the button comes at 3 seconds. A close time of -1 drops out, so 2 and -1 give
    // 2 seconds. A show time of 0 sets no time either, so 0 and -1 leave the button hidden, while
    // a close time of 0 shows it in the next frame.
    const Case cases[] = {
        {10, 3, {{0.0f, false}, {2.9f, false}, {3.1f, true}, {10.5f, true}}},
        {0, 0, {{0.0f, false}, {0.02f, true}}},
        {2, -1, {{1.9f, false}, {2.1f, true}}},
        {0, -1, {{30.0f, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.show) + ", " + std::to_string(c.canClose));
        AdsWorld w;
        OrvoAdsUI& v = w.Start();
        v.icoBtnClose->gameObject()->SetActive(true);  // left over from an earlier icon
        v.PlayIconImage(Picture(), c.show, c.canClose);
        EXPECT_EQ(v.iconImage->color, Color::White());
        float now = 0.0f;
        for (const auto& [t, shown] : c.at) {
            // The table holds times since the icon was shown, so the wait is the difference: 2.9
            // and then 0.2 reach 3.1.
            w.Seconds(t - now);
            now = t;
            SCOPED_TRACE(t);
            EXPECT_EQ(v.icoBtnClose->gameObject()->activeSelf(), shown);
        }
        EXPECT_TRUE(v.iconImage->gameObject()->activeSelf());  // it never leaves by itself
    }
}

TEST(AdView, AVideoIconStaysDarkUntilPreparedThenTimesItsCloseButton) {
    AdsWorld w;
    w.Sample("videos/froghop_icon.mp4");
    OrvoAdsUI& v = w.Start();
    v.icoBtnClose->gameObject()->SetActive(true);
    v.PlayIconVideo(OrvoAdsMgr::GetWWWLocalPath(w.adsDir() + "/videos/froghop_icon.mp4"), 10, 3);
    EXPECT_EQ(v.iconImage->color, Color::Black());
    EXPECT_TRUE(v.icoBtnClose->gameObject()->activeSelf());  // as it was
    // A video icon draws the player's render texture, so the tile is tinted black until there is a
    // frame worth showing.
    EXPECT_EQ(v.iconImage->texture, v.iconVideoPlayer->targetTexture);
    w.Frames(2);
    ASSERT_TRUE(v.iconVideoPlayer->isPrepared());
    EXPECT_EQ(v.iconImage->color, Color::White());
    EXPECT_TRUE(v.iconVideoPlayer->isPlaying());
    // Being prepared is what hides the old button and starts the clock; the 3 seconds below count
    // from here, not from the play call.
    EXPECT_FALSE(v.icoBtnClose->gameObject()->activeSelf());
    w.Seconds(3.1f);
    EXPECT_TRUE(v.icoBtnClose->gameObject()->activeSelf());
}

TEST(AdView, VideosThatNeverPrepareCanStillBeClosed) {
    struct Case {
        const char* name;
        bool fullScreen;
        float canClose;
        // Zero means at once: with no close time of its own, a failed video shows the button as
        // soon as the failure is noticed.
        float closeShownAfter;
    };
    const Case cases[] = {{"icon", false, 3, 3},
                          {"icon with no close time", false, -1, 0},
                          {"reward", true, 3, 3},
                          {"reward with no close time", true, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld w;
        // Plain text under a video name makes the player give up instead of preparing.
        w.WriteAdFile("videos/damaged.mp4", "no video in here");
        OrvoAdsUI& v = w.Start();
        const std::string url = OrvoAdsMgr::GetWWWLocalPath(w.adsDir() + "/videos/damaged.mp4");
        engine::ui::Button* close = c.fullScreen ? v.fullScreenCloseBtn.get() : v.icoBtnClose.get();
        engine::Debug::StartCapture();
        if (c.fullScreen) {
            v.isReward = true;
            v.PlayFullScreenVideo(url, 6, c.canClose);
        } else {
            v.PlayIconVideo(url, 10, c.canClose);
        }
        w.Frames(2);  // the player gives up at the start of the next frame
        int naming = 0;
        for (const auto& line : engine::Debug::Captured())
            if (line.level == engine::Debug::Level::Warning && line.text.find(url) != std::string::npos)
                ++naming;
        // Exactly one warning has to name the file, so the failure can be traced without being
        // repeated.
        EXPECT_EQ(naming, 1);
        if (c.closeShownAfter > 0) {
            EXPECT_FALSE(Active(close));
            // The wait stops 0.1 short of the close time and the 0.2 below crosses it: hidden
            // after about 2.9 seconds, shown after about 3.1.
            w.Seconds(c.closeShownAfter - 0.1f);
            EXPECT_FALSE(Active(close));
        }
        w.Seconds(0.2f);
        EXPECT_TRUE(Active(close));
        if (!c.fullScreen) continue;
        // The text reads "OK" and no time is left although nothing was counted down, so the close
        // button does not ask for confirmation.
        EXPECT_EQ(v.fullScreenLeftText->text, "OK");
        EXPECT_LE(v.leftTimeFullScreen(), 0.0f);
        // Never watched: closing earns nothing, and no confirmation is asked.
        int rewards = 0, closes = 0;
        v.OnReward.Add([&rewards] { ++rewards; });
        v.OnRewardClose.Add([&closes] { ++closes; });
        Press(close);
        EXPECT_FALSE(v.CloseWnd->activeSelf());
        EXPECT_EQ(rewards, 0);
        EXPECT_EQ(closes, 1);
    }
}

TEST(AdView, ShowingAnotherCreativeDropsThePictureBefore) {
    AdsWorld w;
    w.Sample("videos/froghop_icon.mp4");
    OrvoAdsUI& v = w.Start();
    auto first = Picture(), second = Picture();
    // The weak pointers watch the pictures without owning them. Once the shared pointers are moved
    // into the view, expired() tells whether the view has let go.
    std::weak_ptr<engine::Texture2D> firstSeen = first, secondSeen = second;
    const auto video = v.iconVideoPlayer->targetTexture;
    v.PlayIconImage(std::move(first), 10, 3);
    v.PlayIconImage(std::move(second), 10, 3);
    EXPECT_TRUE(firstSeen.expired());
    EXPECT_FALSE(secondSeen.expired());
    // Switching from picture to video has to release the picture as well, not just swap the
    // texture shown.
    v.PlayIconVideo(OrvoAdsMgr::GetWWWLocalPath(w.adsDir() + "/videos/froghop_icon.mp4"), 10, 3);
    EXPECT_TRUE(secondSeen.expired());
    v.PlayIconImage(Picture(), 10, 3);
    v.PlayIconVideo(OrvoAdsMgr::GetWWWLocalPath(w.adsDir() + "/videos/froghop_icon.mp4"), 10, 3);
    EXPECT_EQ(v.iconVideoPlayer->targetTexture, video);  // the render texture survives it all
    EXPECT_EQ(v.iconImage->texture, video);
    // Full screen alike.
    auto picture = Picture();
    std::weak_ptr<engine::Texture2D> pictureSeen = picture;
    v.PlayFullScreenImage(std::move(picture), 5, 3);
    v.PlayFullScreenImage(Picture(), 5, 3);
    EXPECT_TRUE(pictureSeen.expired());
}

TEST(AdView, TheIconFollowsADragAndIgnoresTouchesMeanwhile) {
    AdsWorld w;
    OrvoAdsUI& v = w.Start();
    int touches = 0;
    v.OnIconGoto.Add([&touches] { ++touches; });
    v.PlayIconImage(Picture(), 10, 3);
    v.SetIconPosition(P::Left);
    w.Frames(1);
    const glm::vec2 start = *engine::ui::RectLayout::ScreenCentre(*v.iconImage->gameObject());
    // Press, move 60 px right and 40 px up in three steps, release.
    engine::Input::FeedPointerDown(start);
    w.Frames(1);
    for (int i = 1; i <= 3; ++i) {
        // Each step adds 20 px to the right and about 13.3 px up, so the third ends at (60, 40).
        engine::Input::FeedPointerMove(start + glm::vec2(20.0f * i, 40.0f / 3.0f * i));
        w.Frames(1);
        EXPECT_TRUE(v.dragIcon());
        v.iconAdsTouch();  // a touch while dragging does nothing
    }
    // The release is at the last move's position and adds no movement of its own.
    engine::Input::FeedPointerUp(start + glm::vec2(60.0f, 40.0f));
    w.Frames(1);
    EXPECT_FALSE(v.dragIcon());
    // Neither the three direct calls nor the release that ended the drag may count as a touch.
    EXPECT_EQ(touches, 0);
    // The tile follows the pointer from where the drag began (the first step, which started it).
    const glm::vec2 moved = *engine::ui::RectLayout::ScreenCentre(*v.iconImage->gameObject());
    // The first of three steps only starts the drag, so the tile moves by the other two: 40 of the
    // 60 px across and about 26.7 of the 40 px up.
    EXPECT_NEAR(moved.x - start.x, 40.0f, 0.5f);
    EXPECT_NEAR(moved.y - start.y, 40.0f * 2.0f / 3.0f, 0.5f);
    // A plain press and release is a touch.
    engine::Input::FeedPointerDown(moved);
    w.Frames(1);
    engine::Input::FeedPointerUp(moved);
    w.Frames(1);
    // The press was fed at the tile's new centre, so this also shows that the icon takes touches
    // where it was dropped.
    EXPECT_EQ(touches, 1);
    EXPECT_TRUE(v.iconImage->gameObject()->activeSelf());
}

TEST(AdView, ALetGoTileDriftsBackInsideTheCanvasWithoutJumping) {
    struct Case {
        const char* name;
        glm::vec2 beyond;  // how far past the bound, per axis
        glm::vec2 step;    // expected movement per frame (sign)
    };
    const Case cases[] = {{"past the right edge", {300, 0}, {-1, 0}},
                          {"past the left edge", {-300, 0}, {1, 0}},
                          {"past the top", {0, 250}, {0, -1}},
                          {"past the bottom", {0, -250}, {0, 1}},
                          {"past a corner", {120, -80}, {-1, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld w;
        OrvoAdsUI& v = w.Start();
        v.PlayIconImage(Picture(), 10, 3);
        // Local positions count from the canvas centre, so the furthest the tile's centre may go
        // is half the canvas less half the tile: on 720 by 1280 with a 200 tile, (260, 540).
        const glm::vec2 bound = v.canvas->size() / 2.0f - v.iconSize / 2.0f;
        // A reference to the live position, so the checks after each wait read the current value.
        glm::vec3& p = v.iconImage->transform()->localPosition;
        // The sign of 0 is 0, so an axis with no overshoot starts centred: {300, 0} starts at
        // (560, 0), and {120, -80} at (380, -620).
        const glm::vec2 startAt = glm::sign(c.beyond) * bound + c.beyond;
        // The z of 5 is there to be cleared: drifting back also returns the tile to the canvas
        // plane.
        p = {startAt, 5.0f};
        // The tile drifts at 200 units per second on each axis; this is the distance covered in
        // one frame.
        const float v1 = 200.0f * AdsWorld::kFrame;
        w.Frames(1);
        EXPECT_NEAR(p.x, startAt.x + c.step.x * v1, 1e-3f);
        EXPECT_NEAR(p.y, startAt.y + c.step.y * v1, 1e-3f);
        EXPECT_EQ(p.z, 0.0f);
        // Two seconds cover up to 400 units, more than the largest overshoot of 300.
        w.Seconds(2.0f);
        EXPECT_LE(std::abs(p.x), bound.x + 1e-3f);
        EXPECT_LE(std::abs(p.y), bound.y + 1e-3f);
        EXPECT_GE(std::abs(p.x), c.beyond.x != 0 ? bound.x - v1 : 0.0f);  // stopped at the edge, not past
    }
}

// The countdown texts frame by frame, runs of one text folded into one entry.
std::vector<std::string> Countdown(AdsWorld& w, OrvoAdsUI& v, float seconds) {
    std::vector<std::string> seen;
    // The cast rounds down, so callers add some spare time to be sure of reaching the last text.
    for (int i = 0; i < static_cast<int>(seconds / AdsWorld::kFrame); ++i) {
        w.Frames(1);
        // The text is read only after a frame, so the empty text set by the play call does not
        // enter the list.
        const std::string& t = v.fullScreenLeftText->text;
        if (seen.empty() || seen.back() != t) seen.push_back(t);
    }
    return seen;
}

TEST(AdView, TheCountdownShowsWholeSecondsThenOK) {
    struct Case {
        float showTime;
        std::vector<std::string> texts;
    };
    // The text is the whole seconds left plus one: exactly 3 reads "4", and anything from 2 up to
    // just under 3 reads "3". At zero or below it reads "OK", which is where a show time of 0 or
    // -4 begins.
    const Case cases[] = {{3, {"4", "3", "2", "1", "OK"}},
                          {5, {"6", "5", "4", "3", "2", "1", "OK"}},
                          {0, {"OK"}},
                          {-4, {"OK"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.showTime);
        AdsWorld w;
        OrvoAdsUI& v = w.Start();
        // An ad closed early leaves time on the clock; the next one never starts from it.
        v.isReward = false;
        v.PlayFullScreenImage(Picture(), 30, 1);
        w.Seconds(2);
        // About 28 of the 30 seconds are still on the clock at this close.
        v.FullScreenClose(false);
        v.PlayFullScreenImage(Picture(), c.showTime, 0);
        EXPECT_EQ(v.fullScreenLeftText->text, "");
        // A negative show time is raised to 0 first, so there is at least one second to watch.
        EXPECT_EQ(Countdown(w, v, std::max(c.showTime, 0.0f) + 1.0f), c.texts);
        EXPECT_FALSE(v.isShowFullScreenPlaying());
        EXPECT_TRUE(Active(v.fullScreenCloseBtn.get()));
    }
}

TEST(AdView, ARewardIsEarnedOnlyByClosingAfterItsCountdown) {
    // The player's button may ask for confirmation, ConfirmClose goes on to press the window's
    // close button, and ManagerClose calls the view directly and skips the question.
    enum class Close { Button, ConfirmClose, ManagerClose };
    struct Case {
        const char* name;
        bool reward;
        float closeAt;
        Close how;
        bool confirmShown;
        std::vector<std::string> events;
    };
    // With a 5 second countdown and a close button at 3, closing at 4.0 is early but possible, and
    // 6.5 is past the end. Being earned depends on that time alone, not on the way the ad is
    // closed.
    const Case cases[] = {
        {"reward, button after the end", true, 6.5f, Close::Button, false, {"reward", "rewardClose"}},
        {"reward, button early, then the window's close",
         true,
         4.0f,
         Close::ConfirmClose,
         true,
         {"rewardClose"}},
        {"reward, closed by the manager early", true, 4.0f, Close::ManagerClose, false, {"rewardClose"}},
        {"reward, closed by the manager after the end",
         true,
         6.5f,
         Close::ManagerClose,
         false,
         {"reward", "rewardClose"}},
        {"insert, button early", false, 4.0f, Close::Button, false, {"insertClose"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld w;
        OrvoAdsUI& v = w.Start();
        std::vector<std::string> got;
        v.OnReward.Add([&got] { got.push_back("reward"); });
        v.OnRewardClose.Add([&got] { got.push_back("rewardClose"); });
        v.OnInsertClose.Add([&got] { got.push_back("insertClose"); });
        v.isReward = c.reward;
        v.PlayFullScreenImage(Picture(), 5, 3);
        w.Seconds(c.closeAt);
        if (c.how == Close::ManagerClose) {
            v.FullScreenClose(false);
        } else {
            Press(v.fullScreenCloseBtn.get());
            // The question appears only for a reward closed early; an insert, or a reward already
            // earned, closes at once.
            EXPECT_EQ(v.CloseWnd->activeSelf(), c.confirmShown);
            if (c.how == Close::ConfirmClose) Press(v.CloseWnd_Close.get());
        }
        // The reward has to be reported before the close, so a listener on the close already knows
        // whether it was earned.
        EXPECT_EQ(got, c.events);
        EXPECT_FALSE(Active(v.fullScreenImageNode.get()));
        EXPECT_FALSE(Active(v.CloseWnd.get()));
    }
}

TEST(AdView, TheConfirmationWindowFreezesTheCountdownAndContinueResumesIt) {
    AdsWorld w;
    OrvoAdsUI& v = w.Start();
    std::vector<std::string> got;
    v.OnReward.Add([&got] { got.push_back("reward"); });
    v.OnRewardClose.Add([&got] { got.push_back("rewardClose"); });
    v.isReward = true;
    v.PlayFullScreenImage(Picture(), 5, 3);
    w.Seconds(4.0f);
    Press(v.fullScreenCloseBtn.get());
    ASSERT_TRUE(Active(v.CloseWnd.get()));
    const std::string frozen = v.fullScreenLeftText->text;
    const float left = v.leftTimeFullScreen();
    // After 4 of 5 seconds a little over 1 is left, which reads as "2".
    EXPECT_EQ(frozen, "2");
    w.Seconds(3.0f);
    EXPECT_EQ(v.fullScreenLeftText->text, frozen);
    // Exact comparison is right here, because a frozen clock must not lose even one frame.
    EXPECT_EQ(v.leftTimeFullScreen(), left);
    EXPECT_TRUE(got.empty());
    Press(v.CloseWnd_Continue.get());
    EXPECT_FALSE(Active(v.CloseWnd.get()));
    std::vector<std::string> rest;
    // Builds the texts still to come from the time left: with 1.02 seconds, int(1.02) + 1 = 2
    // gives "2", "1" and then "OK".
    for (int s = static_cast<int>(left) + 1; s >= 1; --s) rest.push_back(std::to_string(s));
    rest.push_back("OK");
    EXPECT_EQ(Countdown(w, v, left + 0.2f), rest);
    Press(v.fullScreenCloseBtn.get());
    EXPECT_EQ(got, (std::vector<std::string>{"reward", "rewardClose"}));
    // Touching the ad while it counts only opens the link.
    v.PlayFullScreenImage(Picture(), 5, 3);
    int touches = 0;
    v.OnFullScreenGoto.Add([&touches] { ++touches; });
    w.Seconds(1.0f);
    const float before = v.leftTimeFullScreen();
    v.fullScreenAdsTouch();
    EXPECT_EQ(touches, 1);
    EXPECT_TRUE(v.isShowFullScreenPlaying());
    // The touch runs no frame and must not pause or shorten the countdown, so the time left is
    // exactly equal.
    EXPECT_EQ(v.leftTimeFullScreen(), before);
}

TEST(AdView, AVideoAdIsDarkAndSilentlyWaitsUntilPrepared) {
    AdsWorld w;
    w.Sample("videos/bossbites_reward.mp4");
    w.Sample("inserts/froghop.png");
    OrvoAdsUI& v = w.Start();
    v.isReward = true;
    v.PlayFullScreenImage(Picture(), 30, 1);  // a counting ad is replaced by the video
    // This is past the picture's close time of 1, so its button is already up and the video has to
    // hide it again.
    w.Seconds(1.5f);
    v.PlayFullScreenVideo(OrvoAdsMgr::GetWWWLocalPath(w.adsDir() + "/videos/bossbites_reward.mp4"), 6, 4);
    EXPECT_EQ(v.fullScreenImage()->color, Color::Black());
    EXPECT_EQ(v.fullScreenLeftText->text, "");
    // The replaced ad's clock must stop at once; otherwise its remaining time would run on while
    // the video loads.
    EXPECT_FALSE(v.isShowFullScreenPlaying());
    EXPECT_FALSE(Active(v.fullScreenCloseBtn.get()));
    // Preparing may take a few frames; the limit of 10 turns a player that gets stuck into a
    // failure instead of an endless loop.
    for (int i = 0; i < 10 && !v.fullScreenVideoPlayer->isPrepared(); ++i) w.Frames(1);
    ASSERT_TRUE(v.fullScreenVideoPlayer->isPrepared());
    EXPECT_EQ(v.fullScreenImage()->color, Color::White());
    EXPECT_EQ(v.fullScreenLeftText->text, "7");  // counted from the prepared frame on
    // The close time of 4 counts from the prepared frame: 3.9 seconds is just short of it, and 0.2
    // more crosses it.
    w.Seconds(3.9f);
    EXPECT_FALSE(Active(v.fullScreenCloseBtn.get()));
    w.Seconds(0.2f);
    EXPECT_TRUE(Active(v.fullScreenCloseBtn.get()));
}

}  // namespace
