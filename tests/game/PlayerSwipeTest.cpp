// Swipes and keys become throws through the swipe input's two slots.
#include <gtest/gtest.h>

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

struct Gesture {
    float fromX, toX;  // fractions of the screen width
    int left, right;   // slot calls expected over the frame of the move and one held frame
};

class SwipeTest : public ::testing::TestWithParam<Gesture> {};

TEST_P(SwipeTest, AMovePastFivePercentOfTheViewRaisesThatSideEveryFrameItIsHeld) {
    GameScene s;
    ASSERT_TRUE(s.OpenAsReturningPlayer());
    SlotCounts calls(s);
    const glm::vec2 screen(engine::ScreenSize());
    const Gesture g = GetParam();
    engine::Input::FeedPointerDown({g.fromX * screen.x, 0.4f * screen.y});
    s.Frames(1);
    engine::Input::FeedPointerMove({g.toX * screen.x, 0.4f * screen.y});
    s.Frames(2);
    engine::Input::FeedPointerUp();
    s.Frames(2);
    EXPECT_EQ(calls.left, g.left);
    EXPECT_EQ(calls.right, g.right);
}

INSTANTIATE_TEST_SUITE_P(Moves, SwipeTest,
                         ::testing::Values(Gesture{0.5f, 0.46f, 0, 0},    // 4 %: not yet a swipe
                                           Gesture{0.5f, 0.44f, 2, 0},    // 6 % left
                                           Gesture{0.5f, 0.56f, 0, 2},    // 6 % right
                                           Gesture{0.2f, 0.9f, 0, 2}));   // a long swipe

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
