#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/CoverView.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Presentation.h"
#include "support/DrawnFrame.h"

using engine::Color;

namespace {

const Color kArt{1, 0, 0, 1};
const Color kBackground = Color::FromBytes(0, 64, 0);

struct CoverCase {
    const char* name;
    glm::ivec2 screen;
    glm::ivec2 art;   // pixels, at 100 per world unit
    glm::vec2 artAt;  // world position of the art's centre
    float scale;      // the scale that covers the view
};

class CoverViewTest : public ::testing::TestWithParam<CoverCase> {};

// The camera shows 100 pixels per unit around the origin; the art grows until no background
// colour is left at any edge, and never shrinks below its own size.
TEST_P(CoverViewTest, TheArtCoversEveryEdgeOfTheView) {
    const CoverCase& c = GetParam();
    engine::Engine e;
    e.SetScreenSize(c.screen);
    engine::ui::Presentation::Install(e);
    auto* cam = engine::GameObject::Create("Camera");
    cam->transform().localPosition = {0, 0, -10};
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographicSize = static_cast<float>(c.screen.y) / 200.0f;
    camera->backgroundColor = kBackground;
    auto* art = engine::GameObject::Create("Art");
    art->transform().localPosition = {c.artAt, 5.0f};
    art->AddComponent<engine::SpriteRenderer>()->sprite =
        drawn::SpriteOf(drawn::Paint(c.art.x, c.art.y, [](int, int) { return kArt; }));
    art->AddComponent<engine::CoverView>();
    e.Step(1.0f / 60.0f);

    EXPECT_NEAR(art->transform().localScale.x, c.scale, 1e-4f);
    EXPECT_NEAR(art->transform().localScale.y, c.scale, 1e-4f);
    const glm::ivec2 last = c.screen - 1;
    for (glm::ivec2 p : {glm::ivec2(0, 0), last, glm::ivec2(0, last.y), glm::ivec2(last.x, 0), c.screen / 2})
        EXPECT_TRUE(drawn::Near(drawn::Pixel(p.x, p.y), kArt)) << p.x << "," << p.y;
}

INSTANTIATE_TEST_SUITE_P(
    Views, CoverViewTest,
    ::testing::Values(CoverCase{"art_larger_than_the_view", {200, 100}, {300, 200}, {0, 0}, 1.0f},
                      CoverCase{"view_wider_than_the_art", {400, 100}, {100, 100}, {0, 0}, 4.0f},
                      CoverCase{"view_taller_than_the_art", {100, 300}, {100, 150}, {0, 0}, 2.0f},
                      CoverCase{"art_off_centre", {200, 100}, {200, 100}, {0.5f, 0}, 1.5f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
