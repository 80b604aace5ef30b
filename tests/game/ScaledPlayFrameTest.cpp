// The play screen at a window's size (every sprite and image drawn scaled, the meadow past
// the screen's edges, a mirrored eater): frames drawn from copies made at their on-screen
// size are the ones that stretching at every draw gives.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "GameScene.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Presentation.h"

namespace {

std::vector<std::uint8_t> Bytes(SDL_Surface* s) {
    std::vector<std::uint8_t> out;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        out.insert(out.end(), row, row + s->w * 4);
    }
    return out;
}

TEST(ScaledPlayFrameTest, AWindowSizedPlayFrameIsTheOneStretchingAtEveryDrawGives) {
    GameScene scene;
    scene.engine().SetScreenSize({542, 942});
    engine::RenderSystem& render = *engine::ui::Presentation::Install(scene.engine()).render;
    scene.engine().AddModule(engine::Engine::autoplayFactory()());
    ASSERT_TRUE(scene.OpenAsReturningPlayer());
    scene.Run(6.0);  // the bot is playing: pieces in the lane, eaters eating
    for (int frame = 0; frame < 20; ++frame) {
        scene.Frames(1);
        const std::vector<std::uint8_t> drawn = Bytes(render.frame());
        render.UseScaledCopies(false);
        render.DrawFrame();
        const std::vector<std::uint8_t> stretched = Bytes(render.frame());
        render.UseScaledCopies(true);
        std::size_t differ = 0;
        for (std::size_t i = 0; i < drawn.size(); ++i) differ += drawn[i] != stretched[i];
        ASSERT_EQ(differ, 0u) << "frame " << frame;
    }
    EXPECT_GT(render.scaledCopyBytes(), 542u * 942u * 4u) << "the meadow and the sprites come from copies";
}

}  // namespace
