// The play screen at a window's size (every sprite and image drawn scaled, the meadow past
// the screen's edges, a mirrored eater): frames drawn from copies made at their on-screen
// size are the ones that stretching at every draw gives.
#include <SDL.h>
#include <gtest/gtest.h>

#include "GameScene.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Presentation.h"
#include "support/DrawnFrame.h"

namespace {

TEST(ScaledPlayFrameTest, AWindowSizedPlayFrameIsTheOneStretchingAtEveryDrawGives) {
    GameScene scene;
    scene.engine().SetScreenSize({542, 942});
    engine::RenderSystem& render = *engine::ui::Presentation::Install(scene.engine()).render;
    scene.engine().AddModule(engine::Engine::autoplayFactory()());
    ASSERT_TRUE(scene.OpenAsReturningPlayer());
    scene.Run(6.0);  // the bot is playing: pieces in the lane, eaters eating
    for (int frame = 0; frame < 20; ++frame) {
        scene.Frames(1);
        ASSERT_EQ(drawn::AgainstStretchingEachDraw(render).bytes, 0u) << "frame " << frame;
    }
    EXPECT_GT(render.scaledCopyBytes(), 542u * 942u * 4u) << "the meadow and the sprites come from copies";
}

}  // namespace
