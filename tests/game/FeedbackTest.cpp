// What a player sees of throws, points, refusals, the continue offer and the throw guide,
// on top of rules and timings that stay as they are.
#include <gtest/gtest.h>

#include <cmath>

#include "GameScene.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "game/DataModel.h"
#include "game/EatFeedback.h"
#include "game/Eater.h"
#include "game/Food.h"
#include "game/GameMgr.h"
#include "ui/PanelGameOver.h"

namespace {

// Each test starts in a running game; if the scene fails to open, the fatal assert in SetUp keeps
// the test body from running. left() and fx() look the eater up on each call, so they follow a
// swap, but a reference kept from them does not.
class FeedbackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(s.OpenAsReturningPlayer());
        s.gm().StartGame();
    }
    Eater& left() { return *s.gm().leftEater; }
    EatFeedback& fx() { return *left().feedback; }

    GameScene s;
};

// Rules and picture run apart here. The eater scores and the piece leaves the lane at once, while
// a separate sprite, the flyer, carries the piece's picture to the mouth.
TEST_F(FeedbackTest, AnEatenPieceFliesIntoTheMouthWhileTheRulesTakeItAtOnce) {
    Food* piece = s.Piece(static_cast<int>(left().type), -1.0f);
    piece->MoveLeft();
    const glm::vec3 thrownAt = piece->transform()->position();
    engine::SpriteRenderer& flyer = *fx().flyer;
    ASSERT_TRUE(s.RunUntil([&] { return flyer.gameObject()->activeSelf(); }, 0.1))
        << "eaten on the next tick";
    EXPECT_EQ(left().score, 1);
    // Either sign will do: the piece lies inactive in the pool, or it has already been taken out
    // again with its pos back at nil.
    EXPECT_TRUE(!piece->gameObject()->activeSelf() || piece->pos == PosType::nil)
        << "the piece left the lane at once";
    EXPECT_EQ(flyer.sprite, piece->GetComponent<engine::SpriteRenderer>()->sprite);

    const float eaterX = left().transform()->position().x;
    // The small margin lets the first strict comparison pass when the flyer has not yet moved from
    // where the piece was thrown.
    float lastDistance = std::abs(thrownAt.x - eaterX) + 0.01f;
    while (flyer.gameObject()->activeSelf()) {
        const float distance = std::abs(flyer.transform()->position().x - eaterX);
        EXPECT_LT(distance, lastDistance) << "the flight heads for the eater";
        lastDistance = distance;
        s.Frames(1);
        // Ends the loop if the flyer never disappears.
        ASSERT_LT(engine::Time::time(), 10.0);
    }
    // Holds the distance from the last frame in which the flyer was still active, as the loop
    // stops before measuring a hidden one.
    EXPECT_LT(lastDistance, 0.5f) << "it ends at the mouth";
    EXPECT_EQ(DataModel::Instance().curScore(), 0) << "the point still comes with the return to normal";
}

TEST_F(FeedbackTest, EachPointShowsAPlusOneRisingNearTheEater) {
    engine::TextMesh& plus = *fx().plusOne;
    s.Piece(static_cast<int>(left().type), -1.0f)->MoveLeft();
    // The sign belongs to the point in the total, not to the bite, so the wait is for curScore and
    // not for the eater's score.
    ASSERT_TRUE(s.RunUntil([] { return DataModel::Instance().curScore() == 1; }, 1.0));
    s.Frames(1);
    ASSERT_TRUE(plus.gameObject()->activeSelf());
    EXPECT_EQ(plus.text, "+1");
    const glm::vec3 start = plus.transform()->position();
    EXPECT_LT(std::abs(start.x - left().transform()->position().x), 1.0f) << "near the eater";
    s.Run(0.3);
    EXPECT_GT(plus.transform()->position().y, start.y) << "it rises";
    // With the 0.3 s above, the sign must be gone about 0.9 s after it was first seen.
    s.Run(0.6);
    EXPECT_FALSE(plus.gameObject()->activeSelf()) << "and goes";
}

TEST_F(FeedbackTest, ARefusalShakesTheEaterAndBlinksThePieceUntilThePanelOpens) {
    // Taken before the throw, as the reference both for the shake and for the return to the seat.
    const glm::vec3 seat = left().transform()->position();
    Food* wrong = s.Piece(1 - static_cast<int>(left().type), -1.0f);
    wrong->MoveLeft();
    auto* look = wrong->GetComponent<engine::SpriteRenderer>();
    bool moved = false, hidden = false, shownAgain = false;
    // Shake and blink are short, so each frame is sampled until "over 3" turns up in the captured
    // log. The flags only ever go from false to true, so one frame is enough to set them.
    while (!engine::Debug::CapturedContains("over 3")) {
        s.Frames(1);
        moved |= std::abs(left().transform()->position().x - seat.x) > 0.02f;
        hidden |= !look->enabled();
        // Counts only after the piece has been hidden once; otherwise its being visible at the
        // start would pass for a blink.
        shownAgain |= hidden && look->enabled();
        ASSERT_LT(engine::Time::time(), 10.0);
    }
    EXPECT_TRUE(moved) << "the eater shakes its head";
    EXPECT_TRUE(hidden && shownAgain) << "the refused piece blinks";
    EXPECT_NEAR(left().transform()->position().x, seat.x, 1e-5f) << "back on its seat";
    EXPECT_TRUE(look->enabled()) << "the refused piece stays visible";
}

TEST_F(FeedbackTest, TheContinueOfferSaysWhatItOffersAndTheOverViewNeverFlashesBeforeIt) {
    GameMgr& gm = s.gm();
    PanelGameOver& panel = *gm.panelGameOver;
    for (int game = 0; game < 2; ++game) {  // the second opens after one that ended on the over view
        SCOPED_TRACE(game);
        gm.StartGame();
        gm.OnEaterErr();
        // The interstitial asked for at the start may hold the game for its three seconds.
        ASSERT_TRUE(s.RunUntil([&] { return panel.gameObject()->activeSelf(); }, 5.0));
        // The countdown has not begun while continueLeftTime is 0 or less. This is the stretch in
        // which the over view could flash, so it is checked on every frame and not just at the
        // end.
        while (panel.continueLeftTime <= 0.0f) {
            EXPECT_FALSE(panel.showover->activeInHierarchy()) << "the over view flashed";
            EXPECT_TRUE(panel.showcontinue->activeInHierarchy());
            s.Frames(1);
            ASSERT_LT(engine::Time::time(), 30.0);
        }
        engine::GameObject* title = panel.showcontinue->FindChild("Title");
        ASSERT_NE(title, nullptr);
        EXPECT_TRUE(title->activeInHierarchy());
        EXPECT_EQ(title->GetComponent<engine::ui::Text>()->text, "Continue?");
        // Lets the offer run out, so that the next round begins with the over view as the last
        // thing shown.
        ASSERT_TRUE(s.RunUntil([&] { return panel.showover->activeInHierarchy(); }, 6.0));
    }
}

// Sums how far the hand moves towards where it points and away from it while it can be seen.
void ExpectTheHandSwipesTheWayItPoints(GameScene& s) {
    GameMgr& gm = s.gm();
    ASSERT_TRUE(s.RunUntil([&] { return gm.HandGuid->activeSelf(); }, 8.0));
    // Multiplying by this sign makes movement in the asked direction positive on both sides: for a
    // left swipe, a step of -0.02 counts as +0.02.
    const float pointing = gm.needHandLeft ? -1.0f : 1.0f;
    engine::Transform& hand = gm.HandGuid->FindChild("Hand")->transform();
    auto* look = hand.gameObject()->GetComponent<engine::SpriteRenderer>();
    float forward = 0.0f, backward = 0.0f;
    float lastX = hand.position().x;
    for (int i = 0; i < 120; ++i) {
        s.Frames(1);
        const float dx = (hand.position().x - lastX) * pointing;
        // Updated before the alpha test below, so that a jump back made while the hand is faded is
        // not charged to the next visible frame.
        lastX = hand.position().x;
        // Below half opacity the hand counts as unseen, which leaves it free to return to its
        // starting point.
        if (look->color.a < 0.5f) continue;
        (dx > 0.0f ? forward : backward) += std::abs(dx);
    }
    // The forward minimum also rules out a hand that stands still or stays faded, which would pass
    // the backward check alone.
    EXPECT_GT(forward, 0.8f);
    EXPECT_LT(backward, 0.05f);
}

TEST(GuideHandTest, TheGuidesHandMovesInTheDirectionOfTheSwipeItAsksFor) {
    GameScene s;
    // Opened without the returning player's state, unlike the other tests here, because this one
    // needs the guide to appear.
    ASSERT_TRUE(s.Open());
    s.Run(2.5);  // the intro guide
    GameMgr& gm = s.gm();
    gm.StartGame();
    ExpectTheHandSwipesTheWayItPoints(s);
    const bool firstLeft = gm.needHandLeft;
    // Makes the very move the guide asks for, after which it has to ask for the opposite one.
    firstLeft ? gm.OnMoveLeft() : gm.OnMoveRight();
    ExpectTheHandSwipesTheWayItPoints(s);
    EXPECT_NE(gm.needHandLeft, firstLeft) << "both directions were shown";
}

}  // namespace
