/*
 * Plays a sample video in the showcase scene and checks the pixels that reach the screen, first
 * through the scene's raw image and then through a sprite on an ordinary image. The fixture loads
 * the scene and finds the preview object; the tests run the engine and compare drawn colours with
 * the known bars of the sample. The last test needs no scene: it leaves a video player inside a
 * loaded template until the process ends.
 */
#include <gtest/gtest.h>

#include "VideoTestSupport.h"
#include "engine/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Presentation.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectLayout.h"
#include "engine/video/VideoPlayer.h"
#include "support/DrawnFrame.h"
#include "support/TempDir.h"

using namespace video_samples;

namespace {

// The showcase plays the small sample, looping, on its preview raw image.
class ShowcaseVideoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Resources::SetRoot(MUNCHLANE_SOURCE_DIR "/assets");
        engine::ui::Presentation::Install(e);
        ASSERT_TRUE(e.scenes().LoadSceneList());
        ASSERT_TRUE(e.scenes().LoadSceneNow("showcase"));
        preview = e.world().Find("Preview");
        ASSERT_NE(preview, nullptr);
    }
    // The drawn colour at a fraction of a UI object's screen rect (y from the top).
    static engine::Color Drawn(engine::GameObject& o, float fx, float fyFromTop) {
        const glm::vec4 r = engine::ui::RectLayout::ScreenRect(o);
        return drawn::Pixel(static_cast<int>(r.x + fx * r.z),
                            static_cast<int>(r.y + (1.0f - fyFromTop) * r.w));
    }
    engine::Engine e;
    engine::GameObject* preview = nullptr;
};

TEST_F(ShowcaseVideoTest, ThePreviewShowsTheVideoPlaying) {
    auto* player = preview->GetComponent<engine::VideoPlayer>();
    ASSERT_NE(player, nullptr);
    e.RunFor(1.5, 1 / 60.f);
    EXPECT_TRUE(player->isPlaying());
    auto* raw = preview->GetComponent<engine::ui::RawImage>();
    ASSERT_NE(raw->texture, nullptr);
    EXPECT_EQ(raw->texture, player->targetTexture);
    // Samples the middle of each of the eight bars, from 0.0625 to 0.9375 of the width, away from
    // the blurred borders between colours.
    for (int bar = 0; bar < 8; ++bar)
        EXPECT_TRUE(Close(Drawn(*preview, (bar + 0.5f) / 8.0f, 0.3f), kBars[bar])) << "bar " << bar;
    EXPECT_TRUE(Close(Drawn(*preview, 0.5f, 0.83f), engine::Color::White())) << "the square, half way";
    // 4.5 seconds have been run in total after this.
    e.RunFor(3.0, 1 / 60.f);
    EXPECT_TRUE(player->isPlaying()) << "it loops";
}

TEST_F(ShowcaseVideoTest, AnImageShowsTheRenderTextureThroughASprite) {
    auto* player = preview->GetComponent<engine::VideoPlayer>();
    // One step has to be enough to prepare the player; its target texture is used right below.
    e.Step(1 / 60.f);
    ASSERT_TRUE(player->isPrepared());
    engine::GameObject* star = e.world().Find("Star");
    auto* image = star->GetComponent<engine::ui::Image>();
    image->sprite = engine::Sprite::Create(player->targetTexture, {0, 0, 320, 180}, {0.5f, 0.5f});
    e.Step(1 / 60.f);
    // Times eight bars, 0.06 is 0.48, 0.94 is 7.52 and 0.56 is 4.48, so the samples fall into bars
    // 0, 7 and 4.
    EXPECT_TRUE(Close(Drawn(*star, 0.06f, 0.3f), kBars[0]));
    EXPECT_TRUE(Close(Drawn(*star, 0.94f, 0.3f), kBars[7]));
    EXPECT_TRUE(Close(Drawn(*star, 0.56f, 0.3f), kBars[4]));
}

}  // namespace

namespace {

// Cached templates die at exit, after the engine: a player inside one must not outlive the
// engine's list of players (run under the address sanitizer this would read freed memory).
TEST(VideoTemplateTest, APlayerInACachedTemplateMayDieAtExit) {
    TempDir dir;
    // Only the template is written to the directory, not the video it names: the player has to
    // exist here, not to play.
    TempDir::Write(
        dir.File("screen.xml"),
        "<template><object name=\"Screen\"><RawImage/>"
        "<VideoPlayer url=\"videos/bars_small.mp4\" targetRawImage=\"Screen\"/></object></template>");
    engine::Resources::SetRoot(dir.path().string());
    // The name has no extension and is looked up under the root set above. The local handle goes
    // away with the test, while the cached template stays until exit.
    auto screen = engine::Resources::Load<engine::Template>("screen");
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->root->GetComponent<engine::VideoPlayer>(), nullptr);
}

}  // namespace
