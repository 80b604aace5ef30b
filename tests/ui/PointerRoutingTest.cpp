/*
 * Feeds pointer presses, moves and releases into a world with one button and checks which clicks
 * and drags come out, and in what order. Listeners append a word to a shared log, which the tests
 * compare as a whole. Input is fed first and takes effect in the following Step, so a press, each
 * move and the release have a frame of their own. Later tests cover covered and disabled buttons,
 * the pressed tint, and worlds that are suspended.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiWorld.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"

using engine::Input;
using engine::ui::Button;
using engine::ui::EventTrigger;
using engine::ui::Image;

namespace {

// A 200x100 button at the screen centre (x 260..460, y 590..690) that records what it gets.
class PointerRoutingTest : public ::testing::Test {
  protected:
    PointerRoutingTest() {
        buttonObject = w.Element("Button", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
        image = buttonObject->AddComponent<Image>();
        button = buttonObject->AddComponent<Button>();
        button->onClick.AddListener([this] { log.push_back("click"); });
        // Lays the button out before the first press arrives.
        w.Step();
    }
    // May go on the button or on an object above it in the hierarchy. Where it sits decides
    // whether a drag leaves the button its click.
    void AddTrigger(engine::GameObject* on) {
        auto* t = on->AddComponent<EventTrigger>();
        t->beginDragListeners.push_back([this](const auto&) { log.push_back("begin"); });
        t->dragListeners.push_back([this](const auto& d) {
            log.push_back("drag");
            lastDelta = d.delta;
        });
        t->endDragListeners.push_back([this](const auto&) { log.push_back("end"); });
    }
    // The first point is the press and the others are moves; the release happens at the last
    // point. The path must hold at least one point, and a single point makes a tap. The log is not
    // cleared, so it adds up over several gestures.
    void Gesture(std::initializer_list<glm::vec2> path) {
        auto it = path.begin();
        Input::FeedPointerDown(*it);
        w.Step();
        for (++it; it != path.end(); ++it) {
            Input::FeedPointerMove(*it);
            w.Step();
        }
        Input::FeedPointerUp();
        w.Step();
    }

    UiWorld w;
    engine::GameObject* buttonObject;
    Image* image;
    Button* button;
    std::vector<std::string> log;
    // Delta of the latest drag event only; each event overwrites it.
    glm::vec2 lastDelta{0.0f};
};

using Log = std::vector<std::string>;

struct GestureCase {
    const char* name;
    std::vector<glm::vec2> path;
    Log expected;
};

class GestureTest : public PointerRoutingTest, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(GestureTest, ClicksAndDragsArriveInOrder) {
    AddTrigger(buttonObject);
    const auto& path = GetParam().path;
    Input::FeedPointerDown(path.front());
    w.Step();
    for (size_t i = 1; i < path.size(); ++i) {
        Input::FeedPointerMove(path[i]);
        w.Step();
    }
    Input::FeedPointerUp();
    w.Step();
    EXPECT_EQ(log, GetParam().expected);
}

// A wobble of (5, 4) pixels is still a click, while a move of 20 starts a drag. The frame that
// starts it delivers both begin and the first drag, so two moves give one begin and two drags. In
// the released-off case the pointer ends at y = 900, above the button's top at 690.
INSTANTIATE_TEST_SUITE_P(
    Gestures, GestureTest,
    ::testing::Values(GestureCase{"tap", {{360, 640}}, {"click"}},
                      GestureCase{
                          "wobble_under_the_threshold", {{360, 640}, {365, 644}, {362, 640}}, {"click"}},
                      GestureCase{"drag_released_over_the_button_clicks_before_drag_ended",
                                  {{300, 640}, {320, 640}, {340, 650}},
                                  {"begin", "drag", "drag", "click", "end"}},
                      GestureCase{"drag_released_off_the_button_does_not_click",
                                  {{360, 640}, {360, 700}, {360, 900}},
                                  {"begin", "drag", "drag", "end"}},
                      GestureCase{"press_beside_the_button_reaches_nothing", {{100, 100}, {100, 200}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointerRoutingTest, ADragHandledAboveTheButtonTakesAwayItsClick) {
    // The trigger is on the button's ancestor here. The release at (381, 640) is still over the
    // button, so the missing click is due to the drag alone.
    AddTrigger(w.canvas->gameObject());
    Gesture({{360, 640}, {380, 640}, {381, 640}});
    EXPECT_EQ(log, (Log{"begin", "drag", "drag", "end"}));
}

TEST_F(PointerRoutingTest, DragDeltaIsThePointerMoveSinceTheLastFrame) {
    AddTrigger(buttonObject);
    Gesture({{300, 640}, {330, 640}, {335, 646}});
    // (335, 646) - (330, 640) = (5, 6). Measured from the press it would be (35, 6).
    EXPECT_EQ(lastDelta, glm::vec2(5, 6));
}

TEST_F(PointerRoutingTest, TheTopMostRaycastTargetDecides) {
    // Created after the button and so drawn over it. It spans x 335 to 385 and y 615 to 665, which
    // includes the pressed point, and it has no button of its own to click.
    auto* cover = w.Element("Cover", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50});
    auto* coverImage = cover->AddComponent<Image>();
    Gesture({{360, 640}});
    EXPECT_EQ(log, Log{}) << "a later sibling covers the button";
    coverImage->raycastTarget = false;
    Gesture({{360, 640}});
    EXPECT_EQ(log, Log{"click"}) << "not a raycast target: the pointer goes through";
    cover->SetActive(false);
    button->interactable = false;
    Gesture({{360, 640}});
    // Still the one click from the gesture before, since the log keeps growing.
    EXPECT_EQ(log, Log{"click"}) << "a button that is not interactable does not click";
}

TEST_F(PointerRoutingTest, ThePressedButtonIsTintedUntilRelease) {
    image->color = engine::Color{1, 1, 1, 1};
    Input::FeedPointerDown({360, 640});
    w.Step();
    EXPECT_EQ(image->drawColor(), button->pressedColor);
    EXPECT_EQ(image->color, engine::Color::White()) << "the tint leaves the colour alone";
    Input::FeedPointerUp();
    w.Step();
    EXPECT_EQ(image->drawColor(), engine::Color::White());
}

TEST_F(PointerRoutingTest, GameplayStillSeesThePointerOverTheUi) {
    Input::FeedPointerDown({360, 640});
    w.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(360, 640));
}

TEST_F(PointerRoutingTest, AClickThatDeactivatesTheButtonIsSafe) {
    // Deactivates the button from inside its own click. The second gesture then finds it inactive
    // and adds nothing to the log.
    button->onClick.AddListener([this] { buttonObject->SetActive(false); });
    Gesture({{360, 640}});
    Gesture({{360, 640}});
    EXPECT_EQ(log, Log{"click"});
}

}  // namespace

// A full-screen ad holds the game: only the ad's own objects take the pointer meanwhile, and a
// press begun on the game before the hold ends without a click.
TEST_F(PointerRoutingTest, WhileTheWorldIsSuspendedOnlyObjectsThatRunTakeThePointer) {
    auto* adObject = w.Element("AdClose", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, 0}, {100, 100});
    // Without this the ad's button would be held along with the rest of the world.
    adObject->SetRunsWhileSuspended(true);
    adObject->AddComponent<Image>();
    adObject->AddComponent<Button>()->onClick.AddListener([this] { log.push_back("ad click"); });
    engine::World& world = w.engine.world();
    // Only the address matters: it names who holds the world, and Resume has to be given the same
    // one.
    int holder = 0;

    Input::FeedPointerDown({360, 640});
    w.Step();
    world.Suspend(&holder);
    // Ends the press begun before the hold; no click may come of it.
    Input::FeedPointerUp();
    w.Step();
    Gesture({{360, 640}});
    // AdClose covers x 310 to 410 and y 1180 to 1280, so this point is on it and far from the
    // game's button.
    Gesture({{360, 1240}});
    EXPECT_EQ(log, Log{"ad click"});

    // The same holder suspends again with another kind. This does not stack: the single Resume
    // below frees the world.
    world.Suspend(&holder, engine::SuspendKind::Background);
    Gesture({{360, 1240}});
    EXPECT_EQ(log, Log{"ad click"}) << "in the background nothing takes input";

    world.Resume(&holder);
    Gesture({{360, 640}});
    EXPECT_EQ(log, (Log{"ad click", "click"}));
}

TEST_F(PointerRoutingTest, APressLastingOverTheEndOfASuspensionNeverReachesTheGame) {
    engine::World& world = w.engine.world();
    int holder = 0;
    world.Suspend(&holder);
    w.Step();
    Input::FeedPointerDown({360, 640});
    w.Step();
    // The pointer is still down here. The game must see neither the held button nor its release,
    // because it never saw the press.
    world.Resume(&holder);
    w.Step();
    EXPECT_FALSE(Input::GetMouseButton(0));
    Input::FeedPointerMove({100, 640});
    Input::FeedPointerUp();
    w.Step();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    Gesture({{360, 640}});
    EXPECT_EQ(log, Log{"click"}) << "the next press is the game's again";
}
