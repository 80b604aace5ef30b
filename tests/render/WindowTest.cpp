/*
 * Opens SDL windows and checks their icon handling, minimum size and first-frame log line. Each
 * test installs the presentation first, since opening a window takes its render object, and
 * captures the log around the calls it judges. The second test hands its window to the engine as a
 * module, so stepping the engine is what puts frames on screen.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/core/Debug.h"
#include "engine/render/Window.h"
#include "engine/ui/Presentation.h"

namespace {

const std::string kIcon = MUNCHLANE_SOURCE_DIR "/assets/icons/munchlane-256.png";

// The tests run on SDL's dummy video driver, asked for by name, which opens real windows
// that nobody sees.
TEST(WindowTest, OpensWithTheGamesIconAndKeepsItsMinimumSize) {
    engine::Engine e;
    const auto presentation = engine::ui::Presentation::Install(e);
    engine::Debug::StartCapture();
    std::string error;
    auto window = engine::Window::Open(*presentation.render, {720, 1280}, "Munch Lane", kIcon, error);
    ASSERT_NE(window, nullptr) << error;
    // Must come before the second Open, whose missing icon adds this warning to the same captured
    // log.
    EXPECT_FALSE(engine::Debug::CapturedContains("no icon", engine::Debug::Level::Warning));
    int w = 0, h = 0;
    SDL_GetWindowMinimumSize(window->handle(), &w, &h);
    EXPECT_EQ(glm::ivec2(w, h), engine::Window::kMinimumSize);
    // 100x50 is below the minimum both ways, so the window must come out at no less than 320x320.
    SDL_SetWindowSize(window->handle(), 100, 50);
    SDL_GetWindowSize(window->handle(), &w, &h);
    EXPECT_GE(w, 320);
    EXPECT_GE(h, 320);

    auto plain = engine::Window::Open(*presentation.render, {720, 1280}, "Munch Lane", "/nowhere/icon.png", error);
    ASSERT_NE(plain, nullptr) << "a missing icon is no reason not to play";
    EXPECT_TRUE(engine::Debug::CapturedContains("no icon", engine::Debug::Level::Warning));
    engine::Debug::StopCapture();
}

// Start-up measurements watch the log for the moment the first frame reaches the screen.
TEST(WindowTest, SaysOnceWhenTheFirstFrameIsOnScreen) {
    engine::Engine e;
    const auto presentation = engine::ui::Presentation::Install(e);
    engine::Debug::StartCapture();
    std::string error;
    auto window = engine::Window::Open(*presentation.render, {360, 640}, "Munch Lane", kIcon, error);
    ASSERT_NE(window, nullptr) << error;
    // Ownership moves to the engine here; the local pointer is null afterwards.
    e.AddModule(std::move(window));
    EXPECT_EQ(engine::Debug::CapturedCount("Window: first frame on screen"), 0);
    e.Step(1.0f / 60.0f);
    EXPECT_EQ(engine::Debug::CapturedCount("Window: first frame on screen"), 1);
    // Forty steps cover two thirds of a second.
    for (int i = 0; i < 40; ++i) e.Step(1.0f / 60.0f);  // past the next "show it again"
    EXPECT_EQ(engine::Debug::CapturedCount("Window: first frame on screen"), 1);
    engine::Debug::StopCapture();
}

}  // namespace
