/*
 * Checks that a rendered frame survives being read back by three routes: a screenshot written to
 * disk, pixels read into a texture and encoded as PNG, and a picture saved by the game binary run
 * headless. The first two share a fixture that steps the engine once, so a finished two-coloured
 * frame exists before a test body reads it. The headless cases start a separate process and judge
 * its exit status and the size of its picture.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Presentation.h"
#include "support/DrawnFrame.h"
#include "support/TempDir.h"

using engine::Color;

namespace {

// Red on the left half of a 100x60 screen, the camera's blue on the right.
class ScreenshotTest : public ::testing::Test {
  protected:
    // An orthographic half height of 0.3 makes 0.6 units span 60 pixels, which is 100 pixels per
    // unit. The 50-pixel sprite centred at x = -0.25 sits 25 pixels left of the middle, so it
    // covers columns 0 to 49 and leaves 50 to 99 to the background.
    void SetUp() override {
        e.SetScreenSize({100, 60});
        engine::ui::Presentation::Install(e);
        auto* cam = engine::GameObject::Create("Camera");
        cam->transform().localPosition = {0, 0, -10};
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->orthographicSize = 0.3f;
        camera->backgroundColor = Color{0, 0, 1, 1};
        auto* r = engine::GameObject::Create("Left")->AddComponent<engine::SpriteRenderer>();
        r->sprite = drawn::SpriteOf(drawn::Paint(50, 60, [](int, int) { return Color{1, 0, 0, 1}; }));
        r->transform()->localPosition = {-0.25f, 0, 0};
        e.Step(1 / 60.f);
    }
    // Steps by pitch for rows, since a surface may pad them, and by 4 bytes for columns, so the
    // surface must have 32-bit pixels and the point must lie inside it.
    static Color At(SDL_Surface* s, int x, int yFromTop) {
        Uint8 r, g, b, a;
        SDL_GetRGBA(*reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + yFromTop * s->pitch + x * 4),
                    s->format, &r, &g, &b, &a);
        return Color::FromBytes(r, g, b, a);
    }
    engine::Engine e;
    TempDir dir;
};

TEST_F(ScreenshotTest, WritesTheFrameAtTheSizeFactor) {
    for (int factor : {1, 2}) {
        const std::string file = dir.File("shot" + std::to_string(factor) + ".png");
        ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot(file, factor));
        SDL_Surface* raw = IMG_Load(file.c_str());
        ASSERT_NE(raw, nullptr);
        // Whatever layout the PNG loads with, this conversion gives the 4-byte pixels that At
        // reads.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        EXPECT_EQ(s->w, 100 * factor);
        EXPECT_EQ(s->h, 60 * factor);
        // The probes scale with the factor: at 2 they read (20, 60) and (180, 60) of a 200x120
        // picture.
        EXPECT_TRUE(drawn::Near(At(s, 10 * factor, 30 * factor), Color{1, 0, 0, 1}));
        EXPECT_TRUE(drawn::Near(At(s, 90 * factor, 30 * factor), Color{0, 0, 1, 1}));
        SDL_FreeSurface(s);
    }
}

TEST_F(ScreenshotTest, AnUnwritableFileIsReportedNotClaimed) {
    engine::Debug::StartCapture();
    EXPECT_FALSE(engine::ScreenCapture::CaptureScreenshot(dir.File("missing/folder/shot.png")));
    EXPECT_EQ(engine::Debug::ErrorCount(), 1);
    engine::Debug::StopCapture();
}

TEST_F(ScreenshotTest, ReadPixelsAndPngBytesKeepTheFrame) {
    auto shot = std::make_shared<engine::Texture2D>(100, 60);
    shot->ReadPixels(0, 0, 100, 60, 0, 0);
    EXPECT_TRUE(drawn::Near(shot->GetPixel(10, 5), Color{1, 0, 0, 1}));
    const auto png = shot->EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    // A PNG starts with an 8-byte signature whose bytes 1 to 3 spell these letters; byte 0 is not
    // text.
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    // The final 1 makes SDL_image close the stream, which reads straight from the png bytes
    // without copying them.
    SDL_Surface* raw = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    ASSERT_NE(raw, nullptr);
    engine::Texture2D decoded(raw);
    EXPECT_TRUE(drawn::Near(decoded.GetPixel(90, 5), Color{0, 0, 1, 1}));
    engine::DestroyTexture(shot);
    EXPECT_EQ(shot, nullptr);
}

struct RunCase {
    const char* name;
    const char* size;
    int width, height;
};

class HeadlessRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(HeadlessRunTest, WritesTheLastFrameOfTheShowcase) {
    TempDir dir;
    const RunCase& c = GetParam();
    const std::string file = dir.File("showcase.png");
    const std::string cmd = std::string(MUNCHLANE_BINARY) +
                            " --headless --scene showcase --seconds 0.2 --size " + c.size + " --data-dir " +
                            dir.File("data") + " --screenshot " + file + " 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    SDL_Surface* s = IMG_Load(file.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, c.width);
    EXPECT_EQ(s->h, c.height);
    SDL_FreeSurface(s);
}

INSTANTIATE_TEST_SUITE_P(Sizes, HeadlessRunTest,
                         ::testing::Values(RunCase{"portrait", "720x1280", 720, 1280},
                                           RunCase{"landscape", "1280x720", 1280, 720},
                                           RunCase{"canvas_scaled_one_and_a_half", "1080x1920", 1080, 1920}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
