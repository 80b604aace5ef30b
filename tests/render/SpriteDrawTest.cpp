/*
 * Draws small sprites through the engine and reads single screen pixels back to check placement,
 * stacking, blending and visibility. The shared fixture sets up the screen and camera; a test then
 * adds sprites, sets their transform or renderer fields, calls Step to draw a frame and only then
 * probes it. The pose and order tests take their numbers from tables of cases. Probe coordinates
 * have (100, 100) at the screen centre, with y growing upwards.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Presentation.h"
#include "support/DrawnFrame.h"

using engine::Color;
using engine::GameObject;

namespace {

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};
const Color kBackground = Color::FromBytes(0, 64, 0);

// A 200x200 screen through a camera of 100 pixels per unit, centred on the origin.
class SpriteDrawTest : public ::testing::Test {
  protected:
    void SetUp() override {
        e.SetScreenSize({200, 200});
        engine::ui::Presentation::Install(e);
        GameObject* cam = GameObject::Create("Camera");
        cam->transform().localPosition = {0, 0, -10};
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->orthographicSize = 1.0f;
        camera->backgroundColor = kBackground;
    }
    engine::SpriteRenderer* AddSprite(const char* name, std::shared_ptr<engine::Sprite> sprite) {
        auto* r = GameObject::Create(name)->AddComponent<engine::SpriteRenderer>();
        r->sprite = std::move(sprite);
        return r;
    }
    engine::Engine e;
};

// Left half red, right half blue: 40x20 pixels, so 40x20 screen pixels when unscaled.
std::shared_ptr<engine::Sprite> HalfAndHalf() {
    return drawn::SpriteOf(drawn::Paint(40, 20, [](int x, int) { return x < 20 ? kRed : kBlue; }));
}

struct Probe {
    glm::ivec2 at;
    Color expected;
};
struct PoseCase {
    const char* name;
    glm::vec3 euler;
    glm::vec3 scale;
    Probe first, second;
};

// Combines the drawing fixture with the bare parameter interface, because TestWithParam would
// bring in a second Test base.
class SpritePoseTest : public SpriteDrawTest, public ::testing::WithParamInterface<PoseCase> {};

// The half turn about y shows the sprite from behind, so that case also needs back faces to be
// drawn.
TEST_P(SpritePoseTest, TheWorldMatrixPlacesEveryTexel) {
    const PoseCase& c = GetParam();
    auto* r = AddSprite("Sprite", HalfAndHalf());
    r->transform()->SetLocalEulerAngles(c.euler);
    r->transform()->localScale = c.scale;
    e.Step(1 / 60.f);
    for (const Probe& p : {c.first, c.second}) {
        const Color got = drawn::Pixel(p.at.x, p.at.y);
        EXPECT_TRUE(drawn::Near(got, p.expected))
            << "at " << p.at.x << "," << p.at.y << " got " << got.r << " " << got.g << " " << got.b;
    }
}

// Unscaled, the sprite covers x 80 to 120 and y 90 to 110. A quarter turn swaps those extents, so
// the probes at y 112 and 88 hit colour only if the sprite really turned. Doubling widens it to 60
// to 140, which brings 65 and 135 inside; the last case checks that x 65 and y 115 are outside
// otherwise.
INSTANTIATE_TEST_SUITE_P(
    Poses, SpritePoseTest,
    ::testing::Values(
        PoseCase{"plain", {0, 0, 0}, {1, 1, 1}, {{90, 100}, kRed}, {{110, 100}, kBlue}},
        PoseCase{
            "mirrored_by_half_turn_about_y", {0, 180, 0}, {1, 1, 1}, {{90, 100}, kBlue}, {{110, 100}, kRed}},
        PoseCase{"half_turn_about_z", {0, 0, 180}, {1, 1, 1}, {{90, 100}, kBlue}, {{110, 100}, kRed}},
        PoseCase{
            "quarter_turn_counter_clockwise", {0, 0, 90}, {1, 1, 1}, {{100, 112}, kBlue}, {{100, 88}, kRed}},
        PoseCase{"quarter_turn_clockwise", {0, 0, -90}, {1, 1, 1}, {{100, 112}, kRed}, {{100, 88}, kBlue}},
        PoseCase{"doubled", {0, 0, 0}, {2, 2, 1}, {{65, 100}, kRed}, {{135, 100}, kBlue}},
        PoseCase{"outside_the_unscaled_sprite",
                 {0, 0, 0},
                 {1, 1, 1},
                 {{65, 100}, kBackground},
                 {{100, 115}, kBackground}}),
    [](const auto& info) { return std::string(info.param.name); });

struct OrderCase {
    const char* name;
    int redOrder;
    float redZ;
    int blueOrder;
    float blueZ;
    Color onTop;
};

class SpriteOrderTest : public SpriteDrawTest, public ::testing::WithParamInterface<OrderCase> {};

// Both squares are 8 pixels wide and centred on the same point, so the centre pixel shows
// whichever is drawn last. Red is created first, which is why the case with equal order and equal
// z expects blue.
TEST_P(SpriteOrderTest, HigherSortingOrderThenNearerZDrawsOnTop) {
    const OrderCase& c = GetParam();
    auto solid = [](Color colour) {
        return drawn::SpriteOf(drawn::Paint(8, 8, [colour](int, int) { return colour; }));
    };
    auto* red = AddSprite("Red", solid(kRed));
    red->sortingOrder = c.redOrder;
    red->transform()->localPosition.z = c.redZ;
    auto* blue = AddSprite("Blue", solid(kBlue));
    blue->sortingOrder = c.blueOrder;
    blue->transform()->localPosition.z = c.blueZ;
    e.Step(1 / 60.f);
    EXPECT_TRUE(drawn::Near(drawn::Pixel(100, 100), c.onTop));
}

// The camera stands at z = -10, so a smaller z is nearer: -1 is 9 units away and 1 is 11. In the
// first case red is farther, at 13 units against 7, yet wins with order 5 over 1.
INSTANTIATE_TEST_SUITE_P(Orders, SpriteOrderTest,
                         ::testing::Values(OrderCase{"order_beats_z", 5, 3.0f, 1, -3.0f, kRed},
                                           OrderCase{"same_order_nearer_z_wins", 0, 1.0f, 0, -1.0f, kBlue},
                                           OrderCase{"same_order_and_z_later_wins", 0, 0.0f, 0, 0.0f, kBlue},
                                           OrderCase{"lower_order_loses", -1, 0.0f, 0, 0.0f, kBlue}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteDrawTest, TintAndAlphaBlendOverTheBackground) {
    auto* r =
        AddSprite("White", drawn::SpriteOf(drawn::Paint(8, 8, [](int, int) { return Color::White(); })));
    // Red comes to 0.5 * 255, rounded to 128; green keeps half of the background's 64, which is
    // 32.
    r->color = Color{1.0f, 0.0f, 0.0f, 0.5f};
    e.Step(1 / 60.f);
    // Half red over (0, 64, 0).
    EXPECT_TRUE(drawn::Near(drawn::Pixel(100, 100), Color::FromBytes(128, 32, 0)));
}

TEST_F(SpriteDrawTest, InactiveAndDisabledRenderersDrawNothing) {
    auto* hidden = AddSprite("Hidden", HalfAndHalf());
    hidden->gameObject()->SetActive(false);
    auto* disabled = AddSprite("Disabled", HalfAndHalf());
    disabled->SetEnabled(false);
    e.Step(1 / 60.f);
    // Either sprite would make this pixel red, so the background colour shows that neither was
    // drawn. The second frame then shows that reactivating the object is enough to bring its
    // sprite back.
    EXPECT_TRUE(drawn::Near(drawn::Pixel(90, 100), kBackground));
    hidden->gameObject()->SetActive(true);
    e.Step(1 / 60.f);
    EXPECT_TRUE(drawn::Near(drawn::Pixel(90, 100), kRed));
}

}  // namespace
