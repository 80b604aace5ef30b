// Sprites drawn at another size than their pixels, or mirrored, come from a copy made at that
// size: the frame must be the very one that stretching at every draw gives, through a change
// of size, new pixels in the texture and a budget too small for every copy.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Presentation.h"
#include "support/DrawnFrame.h"

using engine::Color;
using engine::GameObject;

namespace {

constexpr float kFrame = 1 / 60.f;

// Colour and alpha vary over every texel, so that any other sampling shows.
std::shared_ptr<engine::Texture2D> Gradient(int w, int h, float blue) {
    return drawn::Paint(w, h, [=](int x, int y) {
        return Color{static_cast<float>(x) / static_cast<float>(w),
                     static_cast<float>(y) / static_cast<float>(h), blue,
                     0.35f + 0.65f * static_cast<float>((x * 7 + y * 3) % 11) / 10.0f};
    });
}

// A 200x200 screen through a camera of 100 pixels per unit, centred on the origin.
class ScaledCopyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        e.SetScreenSize({200, 200});
        render = engine::ui::Presentation::Install(e).render;
        GameObject* cam = GameObject::Create("Camera");
        cam->transform().localPosition = {0, 0, -10};
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->orthographicSize = 1.0f;
        camera->backgroundColor = Color::FromBytes(20, 40, 60);
    }
    engine::SpriteRenderer* AddSprite(std::shared_ptr<engine::Texture2D> texture) {
        auto* r = GameObject::Create("Sprite")->AddComponent<engine::SpriteRenderer>();
        r->sprite = drawn::SpriteOf(std::move(texture));
        return r;
    }
    // The frame drawn now against the same frame stretched at every draw, byte for byte.
    void ExpectSameAsStretchedEachDraw(const std::string& what) {
        e.Step(kFrame);
        const drawn::Difference d = drawn::AgainstStretchingEachDraw(*render);
        EXPECT_EQ(d.bytes, 0u) << what << ": " << d.bytes << " bytes differ, by up to " << d.worst;
    }
    engine::Engine e;
    engine::RenderSystem* render = nullptr;
};

struct PoseCase {
    const char* name;
    glm::vec3 position;
    glm::vec3 scale;
    Color tint;
};

class ScaledCopyPoseTest : public ScaledCopyTest, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(ScaledCopyPoseTest, DrawsWhatStretchingAtEveryDrawDraws) {
    const PoseCase& c = GetParam();
    auto* r = AddSprite(Gradient(40, 30, 0.5f));
    r->transform()->localPosition = c.position;
    r->transform()->localScale = c.scale;
    r->color = c.tint;
    auto* opaque = AddSprite(drawn::Paint(24, 24, [](int x, int y) {
        return Color{0.9f, static_cast<float>(x) / 24.0f, static_cast<float>(y) / 24.0f, 1.0f};
    }));
    opaque->transform()->localPosition = c.position + glm::vec3(-0.45f, 0.3f, 0.0f);
    opaque->transform()->localScale = c.scale * 0.8f;
    for (int frame = 0; frame < 3; ++frame) ExpectSameAsStretchedEachDraw("frame " + std::to_string(frame));
    EXPECT_GT(render->scaledCopyBytes(), 0u) << "the copies were made and drawn";
}

INSTANTIATE_TEST_SUITE_P(
    Poses, ScaledCopyPoseTest,
    ::testing::Values(
        PoseCase{"enlarged_between_pixels", {0.0137f, -0.2261f, 0}, {2.37f, 1.73f, 1}, Color::White()},
        PoseCase{"shrunk", {0.31f, 0.12f, 0}, {0.61f, 0.77f, 1}, Color::White()},
        PoseCase{"mirrored", {-0.2f, 0.1f, 0}, {-1.9f, 1.4f, 1}, Color::White()},
        PoseCase{"mirrored_unscaled", {0.05f, 0.0f, 0}, {-1.0f, 1.0f, 1}, Color::White()},
        PoseCase{"upside_down", {0.1f, 0.2f, 0}, {1.3f, -2.1f, 1}, Color::White()},
        PoseCase{"tinted_and_faded", {0.1f, 0.2f, 0}, {1.55f, 1.55f, 1}, Color{1.0f, 0.6f, 0.3f, 0.55f}},
        PoseCase{"past_the_bottom_left_edges", {-0.93f, -0.87f, 0}, {1.8f, 2.2f, 1}, Color::White()},
        PoseCase{"larger_than_the_screen", {0.37f, -0.41f, 0}, {9.3f, 11.7f, 1}, Color::White()},
        PoseCase{"larger_and_mirrored", {-0.37f, 0.41f, 0}, {-9.3f, 11.7f, 1}, Color{0.8f, 1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScaledCopyTest, ANewSizeOrNewPixelsAreNeverDrawnFromAnOldCopy) {
    auto texture = Gradient(40, 30, 0.2f);
    auto* r = AddSprite(texture);
    r->transform()->localScale = {1.37f, 1.37f, 1};
    for (int frame = 0; frame < 3; ++frame) ExpectSameAsStretchedEachDraw("first size");
    const std::size_t oneCopy = render->scaledCopyBytes();
    EXPECT_GT(oneCopy, 0u);

    r->transform()->localScale = {1.61f, 1.2f, 1};
    for (int frame = 0; frame < 3; ++frame) ExpectSameAsStretchedEachDraw("second size");
    EXPECT_GT(render->scaledCopyBytes(), oneCopy) << "the new size has a copy of its own";

    // Green, with one blue texel in a corner (a texture of one colour is drawn as a fill).
    const Color green{0.1f, 0.9f, 0.4f, 1.0f};
    for (int y = 0; y < texture->height(); ++y)
        for (int x = 0; x < texture->width(); ++x)
            texture->SetPixel(x, y, x + y == 0 ? Color{0, 0, 1, 1} : green);
    texture->Apply();
    ExpectSameAsStretchedEachDraw("new pixels, first draw");
    EXPECT_TRUE(drawn::Near(drawn::Pixel(100, 100), green));
    EXPECT_EQ(render->scaledCopyBytes(), 0u) << "the copies of the old pixels are gone";
    for (int frame = 0; frame < 3; ++frame) ExpectSameAsStretchedEachDraw("new pixels");
    EXPECT_EQ(render->scaledCopyBytes(), 0u) << "pixels that just changed may change again: no copy yet";
    for (int frame = 0; frame < engine::ScaledCopies::kSettleFrames; ++frame)
        ExpectSameAsStretchedEachDraw("new pixels");
    EXPECT_TRUE(drawn::Near(drawn::Pixel(100, 100), green));
    EXPECT_GT(render->scaledCopyBytes(), 0u) << "the settled pixels have their copy";
}

TEST_F(ScaledCopyTest, TheBudgetBoundsTheCopiesAndATextureTakesItsCopiesAlong) {
    auto* first = AddSprite(Gradient(40, 40, 0.1f));
    auto* second = AddSprite(Gradient(40, 40, 0.9f));
    first->transform()->localScale = second->transform()->localScale = {2.0f, 2.0f, 1};  // 80x80
    first->transform()->localPosition = {-0.45f, 0, 0};
    second->transform()->localPosition = {0.45f, 0, 0};
    const std::size_t oneCopy = 80 * 80 * 4;
    render->SetScaledCopyBudget(oneCopy + oneCopy / 2);
    for (int frame = 0; frame < 4; ++frame) {
        ExpectSameAsStretchedEachDraw("two sprites, room for one copy");
        EXPECT_LE(render->scaledCopyBytes(), oneCopy + oneCopy / 2);
    }
    EXPECT_EQ(render->scaledCopyBytes(), oneCopy) << "one of them is drawn from a copy";

    // The copy of a texture no longer drawn makes room for one that is.
    first->gameObject()->SetActive(false);
    for (int frame = 0; frame < 3; ++frame) ExpectSameAsStretchedEachDraw("the second alone");
    EXPECT_EQ(render->scaledCopyBytes(), oneCopy);

    engine::Destroy(second->gameObject());
    e.Step(kFrame);
    EXPECT_EQ(render->scaledCopyBytes(), 0u) << "the copy went with its texture";
}

// A big picture read from a file is copied at its on-screen size at once (never uploaded
// whole), lets go of its decoded pixels once drawn from the copy, and decodes them again when
// asked; pixels the game edited are never dropped for the file's.
TEST_F(ScaledCopyTest, ABigPictureFromAFileDecodesAgainAndKeepsEdits) {
    const auto painted = Gradient(1100, 1000, 0.4f);
    ASSERT_GE(1100u * 1000u * 4u, engine::Texture::kKeepFileFromBytes);
    auto texture = std::make_shared<engine::Texture2D>(
        [&] {
            const std::vector<std::uint8_t> png = painted->EncodeToPNG();
            return std::string(png.begin(), png.end());
        }(),
        1100, 1000);
    auto* r = AddSprite(texture);
    r->transform()->localScale = {0.13f, 0.13f, 1};
    ExpectSameAsStretchedEachDraw("first frame");
    EXPECT_GT(render->scaledCopyBytes(), 0u) << "a big picture never drawn whole is copied at once";
    for (int frame = 0; frame < 3; ++frame) ExpectSameAsStretchedEachDraw("drawn from its copy");
    for (const auto& [x, y] : {std::pair{0, 0}, {1099, 999}, {517, 333}})
        EXPECT_TRUE(drawn::Near(texture->GetPixel(x, y), painted->GetPixel(x, y))) << x << "," << y;

    r->transform()->localScale = {0.17f, 0.15f, 1};
    for (int frame = 0; frame < 3; ++frame) ExpectSameAsStretchedEachDraw("a new size, decoded again");

    const Color edit{0.9f, 0.1f, 0.1f, 1.0f};
    texture->SetPixel(517, 333, edit);
    texture->Apply();
    for (int frame = 0; frame < engine::ScaledCopies::kSettleFrames + 3; ++frame)
        ExpectSameAsStretchedEachDraw("edited");
    EXPECT_GT(render->scaledCopyBytes(), 0u);
    EXPECT_TRUE(drawn::Near(texture->GetPixel(517, 333), edit)) << "the edit was dropped for the file";
}

}  // namespace
