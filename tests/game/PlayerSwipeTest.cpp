// Swipes and keys become throws through the swipe input's two slots.
#include <gtest/gtest.h>

#include <vector>

#include "GameScene.h"
#include "engine/input/Input.h"
#include "game/GameMgr.h"
#include "game/Player.h"

namespace {

// The scene's swipe input with its two slots counting their calls.
struct SlotCounts {
    explicit SlotCounts(GameScene& s) {
        Player& player = *s.gm().player;
        player.onMoveLeft = [this] { ++left; };
        player.onMoveRight = [this] { ++right; };
    }
    int left = 0, right = 0;
};

// A press at the first x, then one frame at each further x (fractions of the screen width,
// a value repeated is the finger held still), then the release.
struct SwipePath {
    const char* name;
    std::vector<float> xs;
    int left, right;
};

class SwipeTest : public ::testing::TestWithParam<SwipePath> {};

TEST_P(SwipeTest, EachMoveOfMoreThanFivePercentFromTheLastSwipeRaisesOneSwipe) {
    GameScene s;
    ASSERT_TRUE(s.OpenAsReturningPlayer());
    SlotCounts calls(s);
    const glm::vec2 screen(engine::ScreenSize());
    const SwipePath& path = GetParam();
    engine::Input::FeedPointerDown({path.xs.front() * screen.x, 0.4f * screen.y});
    s.Frames(1);
    for (size_t i = 1; i < path.xs.size(); ++i) {
        engine::Input::FeedPointerMove({path.xs[i] * screen.x, 0.4f * screen.y});
        s.Frames(1);
    }
    engine::Input::FeedPointerUp();
    s.Frames(2);
    EXPECT_EQ(calls.left, path.left);
    EXPECT_EQ(calls.right, path.right);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SwipeTest,
    ::testing::Values(
        SwipePath{"FourPercentIsNoSwipe", {0.5f, 0.46f, 0.46f}, 0, 0},
        SwipePath{"SixPercentLeft", {0.5f, 0.44f}, 1, 0}, SwipePath{"SixPercentRight", {0.5f, 0.56f}, 0, 1},
        SwipePath{"HeldStillAfterASwipeThrowsNoMore", {0.5f, 0.44f, 0.44f, 0.44f, 0.44f, 0.44f}, 1, 0},
        SwipePath{"ALongSwipeInOneFrameIsOne", {0.2f, 0.9f, 0.9f, 0.9f}, 0, 1},
        SwipePath{"SlowDriftCountsFromTheLastSwipe", {0.5f, 0.53f, 0.56f, 0.59f, 0.62f, 0.65f}, 0, 2},
        SwipePath{"SmallMovesBackAndForthRaiseNothing", {0.5f, 0.53f, 0.49f, 0.52f, 0.48f}, 0, 0},
        SwipePath{"BackTheOtherWayWithoutLifting", {0.5f, 0.6f, 0.6f, 0.5f, 0.5f}, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyThrowTest, ArrowKeysThrowOncePerPress) {
    GameScene s;
    ASSERT_TRUE(s.OpenAsReturningPlayer());
    SlotCounts calls(s);
    engine::Input::FeedKey(engine::KeyCode::LeftArrow, true);
    s.Frames(3);
    engine::Input::FeedKey(engine::KeyCode::LeftArrow, false);
    engine::Input::FeedKey(engine::KeyCode::RightArrow, true);
    engine::Input::FeedKey(engine::KeyCode::RightArrow, false);
    s.Frames(2);
    EXPECT_EQ(calls.left, 1) << "holding the key throws once";
    EXPECT_EQ(calls.right, 1);
}

}  // namespace
