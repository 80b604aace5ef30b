/*
 * Tests a floating button that can be dragged, slides back inside the canvas and opens a link when
 * clicked. The fixture loads the real "play" scene, takes the button's DragButton and OpenWeb, and
 * supplies a MainMenu holding two recognisable links. Some tests call the handlers directly to fix
 * exact distances; one feeds pointer input through the engine to check the real order of events.
 * Opened links are counted from the application's record, so each check compares with a count or
 * entry taken around the click.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/ui/RectLayout.h"
#include "tests/startup/StartupWorld.h"
#include "ui/DragButton.h"
#include "ui/MainMenu.h"
#include "ui/OpenWeb.h"

namespace {

using engine::ui::PointerEventData;

PointerEventData At(glm::vec2 p) {
    PointerEventData d;
    d.position = p;
    return d;
}

// The main menu's floating "more games" button in the real game scene, with a menu
// controller holding both links.
class FloatingButton : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(world.Load("play"));
        world.Run(0.1f);
        engine::GameObject* object = world.engine().world().Find("Canvas/PanelMain/MoreGamesButton");
        ASSERT_NE(object, nullptr);
        drag = object->GetComponent<DragButton>();
        web = object->GetComponent<OpenWeb>();
        ASSERT_NE(drag, nullptr);
        ASSERT_NE(web, nullptr);
        // A controller that has done its start-up already: it holds the links, nothing more.
        menu = engine::GameObject::Create("MainMenu")->AddComponent<MainMenu>();
        // Disabled right after it is added, so its own start-up doesn't begin a download or change
        // the scene during a test.
        menu->SetEnabled(false);
        // Instance() gives a reference that can be assigned, which lets the test put its own
        // controller in place.
        MainMenu::Instance() = engine::Ref<MainMenu>(menu);
        menu->moreApp = "https://more.example/";
        menu->rateUs = "https://rate.example/";
    }
    // Returns a reference, so tests can also place the button by assigning to it.
    glm::vec3& position() { return drag->transform()->localPosition; }
    size_t opened() const { return engine::Application::openedURLs().size(); }

    StartupWorld world;
    DragButton* drag = nullptr;
    OpenWeb* web = nullptr;
    MainMenu* menu = nullptr;
};

TEST_F(FloatingButton, ADragOf19PixelsIsAClickAnd20PixelsMovesTheButton) {
    const glm::vec3 start = position();
    // The drag threshold is 20 pixels: from x 100, reaching 119 leaves the button where it was and
    // the later click still counts.
    drag->OnBeginDrag(At({100, 100}));
    drag->OnDrag(At({119, 100}));
    EXPECT_EQ(position(), start);
    EXPECT_FALSE(drag->IsDraging());
    drag->OnEndDrag(At({119, 100}));
    size_t before = opened();
    web->OnClick();
    EXPECT_EQ(opened(), before + 1);
    EXPECT_EQ(engine::Application::openedURLs().back(), "https://more.example/");

    drag->OnBeginDrag(At({100, 100}));
    drag->OnDrag(At({120, 100}));
    EXPECT_TRUE(drag->IsDraging());
    EXPECT_FLOAT_EQ(position().x, start.x + 20.0f) << "the whole distance since the drag began";
    // The offset is measured from the start of the drag, not from the last event: 125 - 100 gives
    // 25 and 90 - 100 gives -10. Adding up event distances would give 45 on x.
    drag->OnDrag(At({125, 90}));
    EXPECT_FLOAT_EQ(position().x, start.x + 25.0f);
    EXPECT_FLOAT_EQ(position().y, start.y - 10.0f);
    before = opened();
    web->OnClick();  // the release's click comes before the drag's end
    EXPECT_EQ(opened(), before);
    drag->OnEndDrag(At({125, 90}));
    EXPECT_FALSE(drag->IsDraging());
}

TEST_F(FloatingButton, AReleaseThatEndsADragOpensNothing) {
    // Read from the layout, so the press hits the button wherever the scene puts it.
    const glm::vec2 centre = engine::ui::RectLayout::ScreenCentre(*drag->gameObject()).value();
    const size_t before = opened();
    engine::Input::FeedPointerDown(centre);
    world.Run(1.0f / 60.0f);
    // Six moves of 10 pixels make 60, well past the threshold. Each has its own frame, so the drag
    // is seen as several movements and not one jump.
    for (int i = 1; i <= 6; ++i) {
        engine::Input::FeedPointerMove(centre - glm::vec2(10.0f * i, 0.0f));
        world.Run(1.0f / 60.0f);
    }
    engine::Input::FeedPointerUp();
    world.Run(1.0f / 60.0f);
    EXPECT_EQ(opened(), before);
    // Relies on the scene placing the button at x 270: it has to end below 250.
    EXPECT_LT(drag->transform()->localPosition.x, 270.0f - 20.0f) << "the button followed the pointer";
    // The centre is looked up again because the drag has moved the button.
    engine::Input::FeedPointerDown(engine::ui::RectLayout::ScreenCentre(*drag->gameObject()).value());
    world.Run(1.0f / 60.0f);
    engine::Input::FeedPointerUp();
    world.Run(1.0f / 60.0f);
    EXPECT_EQ(opened(), before + 1) << "a plain press is a click";
}

TEST_F(FloatingButton, SlidesBackAtItsElasticSpeedOnEachAxisItLeft) {
    struct Case {
        glm::vec2 outside;  // how far past the left/bottom (negative) or right/top (positive) bound
        glm::vec2 direction;
    };
    // The canvas is 720 by 1280 and the button's half size is 55, so its centre may go to 305 on x
    // and 585 on y.
    const float halfW = 360.0f - 55.0f, halfH = 640.0f - 55.0f;
    // The slide speed is 200 units a second, about 3.33 in one frame.
    const float step = 200.0f / 60.0f;
    // On a diagonal each axis moves at the full speed, so the expected direction is (1, 1) and not
    // a normalised vector.
    for (const Case& c : {Case{{-55.0f, 0.0f}, {1, 0}}, Case{{0.0f, 30.0f}, {0, -1}},
                          Case{{-40.0f, -40.0f}, {1, 1}}, Case{{40.0f, 40.0f}, {-1, -1}}}) {
        // An offset of 0 picks the positive bound here, but the start position then ignores it and
        // uses 0 for that axis.
        const glm::vec2 bound{c.outside.x < 0 ? -halfW : halfW, c.outside.y < 0 ? -halfH : halfH};
        const glm::vec2 start{c.outside.x != 0 ? bound.x + c.outside.x : 0.0f,
                              c.outside.y != 0 ? bound.y + c.outside.y : 0.0f};
        // For the first case x is -305 - 55 = -360, and one frame brings it to about -356.67. The
        // z of 5 is there to show that the slide also resets it to 0.
        position() = {start.x, start.y, 5.0f};
        world.Run(1.0f / 60.0f);
        const glm::vec2 moved = glm::vec2(position()) - start;
        EXPECT_NEAR(moved.x, c.direction.x * step, 0.01f);
        EXPECT_NEAR(moved.y, c.direction.y * step, 0.01f);
        EXPECT_EQ(position().z, 0.0f);
        world.Run(2.0f);
        EXPECT_LE(std::abs(position().x), halfW + 0.01f);
        EXPECT_LE(std::abs(position().y), halfH + 0.01f);
        // The slide stops on the first frame inside the bound, up to one step past it. From -360,
        // 17 steps end at about -303.33, between 301.67 and 305 in size.
        EXPECT_GE(std::abs(position().x), c.outside.x != 0 ? halfW - step : 0.0f) << "no snap to the edge";
    }
}

TEST_F(FloatingButton, AButtonWiderThanTheCanvasStaysWhereItIs) {
    // Half of 900 is more than half the 720 canvas, so the bounds cross: the left one would be 90
    // and the right one -90. An x of 10 lies outside both, and the button must not be pushed about
    // by them.
    drag->transform()->rect.sizeDelta = {900.0f, 110.0f};
    position() = {10.0f, 0.0f, 0.0f};
    world.Run(0.5f);
    EXPECT_NEAR(position().x, 10.0f, 0.01f);
}

TEST_F(FloatingButton, ANewCanvasSizeMovesTheBounds) {
    world.engine().SetScreenSize({1280, 720});
    world.Run(0.1f);
    const glm::vec2 canvas = engine::ui::RectLayout::Size(drag->canvas->gameObject()->transform());
    // If the canvas had kept its old size, the checks below would prove nothing about new bounds.
    ASSERT_NE(canvas, glm::vec2(720.0f, 1280.0f));
    // The centre starts 20 above the canvas's top edge, 75 past its bound; that takes 23 frames of
    // the 120 run here.
    position() = {0.0f, canvas.y * 0.5f + 20.0f, 0.0f};
    world.Run(2.0f);
    EXPECT_LE(position().y, canvas.y * 0.5f - 55.0f + 0.01f);
}

TEST_F(FloatingButton, TheSelectorPicksTheLinkAndNoControllerOpensNothing) {
    struct Case {
        const char* selector;
        const char* opened;
    };
    // The match is exact and case-sensitive: "moreApp" picks that link, while an empty or
    // differently written selector ends at rateUs.
    for (const Case& c : {Case{"moreApp", "https://more.example/"}, Case{"rateUs", "https://rate.example/"},
                          Case{"", "https://rate.example/"}, Case{"MoreApp", "https://rate.example/"}}) {
        web->url = c.selector;
        web->OnClick();
        EXPECT_EQ(engine::Application::openedURLs().back(), c.opened) << c.selector;
    }
    // With the controller gone there is no link to pick, and the click must leave the record
    // unchanged.
    engine::Destroy(menu->gameObject());
    world.Run(0.05f);
    const size_t before = opened();
    web->OnClick();
    EXPECT_EQ(opened(), before);
}

}  // namespace
