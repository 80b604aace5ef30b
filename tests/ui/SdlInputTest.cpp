/*
 * Hands made-up SDL events to the input adapter and checks what the engine's Input and Application
 * then report. No SDL window is opened; the adapter is given a null pointer and a size instead.
 * Handle takes the event in, and Input::BeginFrame comes before each reading, so that down, held
 * and up states can be told apart frame by frame.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/Application.h"

using engine::Input;

namespace {

// SDL_Event is a union, so the coordinates must go into the member that belongs to the type:
// motion for moves, button for presses and releases. The value in which tells a real mouse from
// one that SDL makes up from touches.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
        e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = SDL_BUTTON_LEFT;
    }
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
}

// Window pixels have the origin top-left; the engine's screen has it bottom-left.
TEST(SdlInputTest, TheLeftButtonIsThePointerWithTheOriginBottomLeft) {
    engine::Engine e;
    engine::SdlInput input(nullptr, {720, 1280});
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200), {});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // y is flipped against the height: 1280 - 200 = 1080. The move below gives 1280 - 300 = 980.
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 1080));
    input.Handle(Mouse(SDL_MOUSEMOTION, 150, 300), {});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(150, 980));
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 150, 300), {});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST(SdlInputTest, MouseEventsMadeFromTouchesAreLeftToTheFingers) {
    engine::Engine e;
    engine::SdlInput input(nullptr, {720, 1280});
    // SDL also sends mouse events for touches, marked with this id. Taking them as well as the
    // finger events would count a touch twice.
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_TOUCH_MOUSEID), {});
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

struct KeyCase {
    const char* name;
    SDL_Keycode sdl;
    engine::KeyCode key;
    // Whether the press calls the callback given to Handle. The key reaches the game in either
    // case, as f11 shows.
    bool togglesFullscreen;
};

class SdlKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SdlKeyTest, KeysReachTheGame) {
    engine::Engine e;
    engine::SdlInput input(nullptr, {720, 1280});
    int toggles = 0;
    input.Handle(Key(SDL_KEYDOWN, GetParam().sdl), [&] { ++toggles; });
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(GetParam().key));
    EXPECT_EQ(toggles, GetParam().togglesFullscreen ? 1 : 0);
    input.Handle(Key(SDL_KEYUP, GetParam().sdl), [&] { ++toggles; });
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKey(GetParam().key));
}

// The Android back key arrives as Escape, so the game has one key to listen for.
INSTANTIATE_TEST_SUITE_P(Keys, SdlKeyTest,
                         ::testing::Values(KeyCase{"escape", SDLK_ESCAPE, engine::KeyCode::Escape, false},
                                           KeyCase{"android_back", SDLK_AC_BACK, engine::KeyCode::Escape,
                                                   false},
                                           KeyCase{"left", SDLK_LEFT, engine::KeyCode::LeftArrow, false},
                                           KeyCase{"right", SDLK_RIGHT, engine::KeyCode::RightArrow, false},
                                           KeyCase{"f11", SDLK_F11, engine::KeyCode::F11, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SdlInputTest, ClosingTheWindowAsksToQuit) {
    engine::Engine e;
    engine::SdlInput input(nullptr, {720, 1280});
    // The quit request is static state, so it must be unset beforehand for the check below to mean
    // anything.
    ASSERT_FALSE(engine::Application::quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    input.Handle(quit, {});
    EXPECT_TRUE(engine::Application::quitRequested());
}

}  // namespace
