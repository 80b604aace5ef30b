#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Window.h"
#include "engine/ui/Presentation.h"

namespace {

glm::ivec2 DrawableSize(SDL_Window* window) {
    glm::ivec2 size{0, 0};
    SDL_GetWindowSizeInPixels(window, &size.x, &size.y);
    return size;
}

// A window lays out as a headless run of its drawable size does: on open, after a resize and
// in full screen, the engine's screen, the drawn frame and the pointer all use that size.
TEST(WindowSizeTest, TheScreenFollowsTheWindowsDrawableSize) {
    engine::Engine e;
    const auto presentation = engine::ui::Presentation::Install(e);
    std::string error;
    auto opened = engine::Window::Open(*presentation.render, {720, 1280}, "layout test", "", error);
    ASSERT_TRUE(opened) << error;
    engine::Window* window = opened.get();
    e.AddModule(std::move(opened));
    EXPECT_EQ(engine::ScreenSize(), DrawableSize(window->handle())) << "on open";

    SDL_SetWindowSize(window->handle(), 1280, 720);
    e.Step(1.0f / 60.0f);
    EXPECT_EQ(engine::ScreenSize(), glm::ivec2(1280, 720)) << "after a resize";
    ASSERT_NE(presentation.render->frame(), nullptr);
    EXPECT_EQ(presentation.render->frame()->w, 1280);
    EXPECT_EQ(presentation.render->frame()->h, 720);

    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.windowID = SDL_GetWindowID(window->handle());
    press.button.x = 100;
    press.button.y = 100;
    SDL_PushEvent(&press);
    e.Step(1.0f / 60.0f);
    EXPECT_EQ(engine::Input::mousePosition(), glm::vec2(100, 620)) << "the pointer flips y at the new height";

    window->ToggleFullscreen();
    e.Step(1.0f / 60.0f);
    SDL_Rect display{};
    SDL_GetDisplayBounds(0, &display);
    EXPECT_EQ(engine::ScreenSize(), DrawableSize(window->handle())) << "in full screen";
    EXPECT_EQ(engine::ScreenSize(), glm::ivec2(display.w, display.h));
}

}  // namespace
