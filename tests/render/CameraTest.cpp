/*
 * Checks how an orthographic camera maps world points to pixels and back, which camera counts as
 * the main one, and how a minimum view width changes the visible height. Each test makes its own
 * engine, and the tests that convert points set the screen size before using the camera, because
 * the results depend on the screen's shape. Screen points have their origin at the bottom left
 * with y going up, and viewport points are the same places divided by the screen size.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/render/Camera.h"

namespace {

struct CameraCase {
    const char* name;
    glm::ivec2 screen;
    glm::vec3 world;
    glm::vec2 expectedScreen;
};

class CameraConversionTest : public ::testing::TestWithParam<CameraCase> {};

// Camera at (1, 2), half height 5: 720x1280 shows x from -1.8125 to 3.8125.
TEST_P(CameraConversionTest, WorldScreenAndViewportAgree) {
    const CameraCase& c = GetParam();
    engine::Engine e;
    e.SetScreenSize(c.screen);
    auto* go = engine::GameObject::Create("Camera");
    go->transform().localPosition = {1, 2, -10};
    auto* cam = go->AddComponent<engine::Camera>();
    cam->orthographicSize = 5.0f;

    const glm::vec3 s = cam->WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.expectedScreen.x, 1e-3f);
    EXPECT_NEAR(s.y, c.expectedScreen.y, 1e-3f);
    // The screen point goes back in with the z it came out with, so the round trip must return the
    // starting x and y.
    const glm::vec3 back = cam->ScreenToWorldPoint(s);
    EXPECT_NEAR(back.x, c.world.x, 1e-4f);
    EXPECT_NEAR(back.y, c.world.y, 1e-4f);
    const glm::vec3 v = cam->ScreenToViewportPoint(s);
    EXPECT_NEAR(v.x, c.expectedScreen.x / c.screen.x, 1e-5f);
    EXPECT_NEAR(v.y, c.expectedScreen.y / c.screen.y, 1e-5f);
    // This is the one camera in the engine, so it must be the main one.
    EXPECT_EQ(engine::Camera::main(), cam);
}

INSTANTIATE_TEST_SUITE_P(
    Points, CameraConversionTest,
    ::testing::Values(
        CameraCase{"centre", {720, 1280}, {1, 2, 0}, {360, 640}},
        CameraCase{"bottom_left_corner", {720, 1280}, {1 - 5 * 0.5625f, -3, 0}, {0, 0}},
        CameraCase{"top_edge", {720, 1280}, {1, 7, 0}, {360, 1280}},
        CameraCase{"landscape_right_edge", {1280, 720}, {1 + 5 * 1280.0f / 720.0f, 2, 0}, {1280, 360}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CameraTest, MainIsTheLowestDepthEnabledCamera) {
    engine::Engine e;
    auto* front = engine::GameObject::Create("Front")->AddComponent<engine::Camera>();
    front->depth = 1;
    auto* back = engine::GameObject::Create("Back")->AddComponent<engine::Camera>();
    back->depth = -1;
    EXPECT_EQ(engine::Camera::main(), back);
    // Deactivating the object takes its camera out of the choice, although its depth is still the
    // lowest.
    back->gameObject()->SetActive(false);
    EXPECT_EQ(engine::Camera::main(), front);
}

}  // namespace

namespace {

struct WidthCase {
    const char* name;
    glm::ivec2 screen;
    float halfHeight;
};

class CameraMinWidthTest : public ::testing::TestWithParam<WidthCase> {};

// A 7.2 x 12.8 portrait play area stays whole and centred on every screen: narrow screens show
// more height, wider ones more at the sides.
TEST_P(CameraMinWidthTest, KeepsThePlayAreaWholeAndCentred) {
    const WidthCase& c = GetParam();
    engine::Engine e;
    e.SetScreenSize(c.screen);
    auto* cam = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    cam->orthographicSize = 6.4f;
    cam->minViewWidth = 7.2f;
    EXPECT_NEAR(cam->viewHalfHeight(), c.halfHeight, 1e-4f);

    // With the play area centred, the margins on opposite sides are equal, so the two corners add
    // up to the screen size on each axis.
    const glm::vec3 lo = cam->WorldToScreenPoint({-3.6f, -6.4f, 0.0f});
    const glm::vec3 hi = cam->WorldToScreenPoint({3.6f, 6.4f, 0.0f});
    EXPECT_GE(lo.x, -0.01f);
    EXPECT_GE(lo.y, -0.01f);
    EXPECT_LE(hi.x, c.screen.x + 0.01f);
    EXPECT_LE(hi.y, c.screen.y + 0.01f);
    EXPECT_NEAR(lo.x + hi.x, static_cast<float>(c.screen.x), 0.01f);
    EXPECT_NEAR(lo.y + hi.y, static_cast<float>(c.screen.y), 0.01f);
    // It fills the screen one way: as large as fits.
    EXPECT_TRUE(std::abs(hi.x - lo.x - c.screen.x) < 0.01f || std::abs(hi.y - lo.y - c.screen.y) < 0.01f);
}

// The half height is the larger of 6.4 and 3.6 divided by the aspect ratio. For 720x1600 that is
// 3.6 / 0.45 = 8, for 300x1200 it is 3.6 / 0.25 = 14.4, and for the square 3.6 is too small to
// matter.
INSTANTIATE_TEST_SUITE_P(Screens, CameraMinWidthTest,
                         ::testing::Values(WidthCase{"portrait", {720, 1280}, 6.4f},
                                           WidthCase{"landscape", {1280, 720}, 6.4f},
                                           WidthCase{"square", {1000, 1000}, 6.4f},
                                           WidthCase{"tall_phone", {720, 1600}, 8.0f},
                                           WidthCase{"narrow_window", {300, 1200}, 14.4f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
