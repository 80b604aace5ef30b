// A frame whose SDL calls are those of the last one is left as it is; any change to what is
// drawn (a colour, a position, the pixels of a texture) draws it anew.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Presentation.h"
#include "support/DrawnFrame.h"

using engine::Color;

namespace {

class FrameReuseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        e.SetScreenSize({100, 60});
        render = engine::ui::Presentation::Install(e).render;
        auto* cam = engine::GameObject::Create("Camera");
        cam->transform().localPosition = {0, 0, -10};
        auto* camera = cam->AddComponent<engine::Camera>();
        // Half of 60 pixels over 0.3 units gives 100 pixels per unit, with the origin at pixel
        // (50, 30), the one the test samples.
        camera->orthographicSize = 0.3f;
        camera->backgroundColor = Color{0, 0, 1, 1};
        texture = drawn::Paint(20, 20, [](int, int) { return Color::White(); });
        sprite = engine::GameObject::Create("Box")->AddComponent<engine::SpriteRenderer>();
        sprite->sprite = drawn::SpriteOf(texture);
        sprite->color = Color{1, 0, 0, 1};
        // Draws a first frame, so that the test's first step has one to compare with.
        e.Step(1 / 60.f);
    }
    // Steps once and tells whether that step drew anew, so each call uses up the change made
    // before it.
    bool StepChanged() {
        e.Step(1 / 60.f);
        return render->frameChanged();
    }
    engine::Engine e;
    engine::RenderSystem* render = nullptr;
    // Kept so that the test can edit the pixels of the texture the sprite is already using.
    std::shared_ptr<engine::Texture2D> texture;
    engine::SpriteRenderer* sprite = nullptr;
};

TEST_F(FrameReuseTest, OnlyAChangeOfWhatIsDrawnDrawsAgain) {
    EXPECT_FALSE(StepChanged()) << "nothing changed";
    EXPECT_TRUE(drawn::Near(drawn::Pixel(50, 30), Color{1, 0, 0, 1}));

    sprite->color = Color{0, 1, 0, 1};
    EXPECT_TRUE(StepChanged());
    EXPECT_TRUE(drawn::Near(drawn::Pixel(50, 30), Color{0, 1, 0, 1}));
    EXPECT_FALSE(StepChanged());

    // 0.3 units are 30 pixels, so the 20 pixel box now spans x from 70 to 90 and leaves the
    // sampled pixel to the blue background.
    sprite->transform()->localPosition = {0.3f, 0, 0};
    EXPECT_TRUE(StepChanged());
    EXPECT_TRUE(drawn::Near(drawn::Pixel(50, 30), Color{0, 0, 1, 1})) << "the box moved away";

    sprite->transform()->localPosition = {0, 0, 0};
    // A white tint lets the yellow written below reach the screen unaltered.
    sprite->color = Color::White();
    // This step takes in the move and the tint, so the next change can come from the texture
    // alone.
    EXPECT_TRUE(StepChanged());
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) texture->SetPixel(x, y, Color{1, 1, 0, 1});
    texture->Apply();
    EXPECT_TRUE(StepChanged()) << "new pixels in the same texture";
    EXPECT_TRUE(drawn::Near(drawn::Pixel(50, 30), Color{1, 1, 0, 1}));
}

}  // namespace
