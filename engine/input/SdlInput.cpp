/*
 * Drains the SDL event queue and translates it into Input calls, a quit request, or suspending and
 * resuming the world. Pump hands each event to Handle, which passes window events on to
 * OnWindowEvent. Mouse and touch end in the same pointer calls, with finger_ recording which touch
 * owns the pointer. The three window flags combine into one background state, and heldWorld_
 * remembers which world was suspended for it.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include <optional>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"

namespace engine {
namespace {

std::optional<KeyCode> KeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        // Android's back button arrives as this key, so it acts as Escape.
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_F11:
            return KeyCode::F11;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_m:
            return KeyCode::M;
        default:
            return std::nullopt;
    }
}

}  // namespace

SdlInput::SdlInput(SDL_Renderer* renderer, glm::ivec2 logicalSize)
    : renderer_(renderer), size_(logicalSize) {}

SdlInput::~SdlInput() {
    // The held world may have been replaced since; the pointer is compared with the current world
    // before it is used.
    if (heldWorld_ && heldWorld_ == World::Current()) heldWorld_->Resume(this);
}

void SdlInput::OnWindowEvent(int windowEvent) {
    switch (windowEvent) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimised_ = false;
            break;
        case SDL_WINDOWEVENT_HIDDEN:
            hidden_ = true;
            break;
        case SDL_WINDOWEVENT_SHOWN:
            hidden_ = false;
            break;
        default:
            // Other window events change none of the flags, so the background state need not be
            // worked out again.
            return;
    }
    // A phone app in the background: the game is held until the window is back.
    const bool background = !focused_ || minimised_ || hidden_;
    // Suspends once however many flags are set. Losing focus and then being minimised gives one
    // Suspend, and being restored without focus keeps the hold. With no current world heldWorld_
    // stays null, and the next flag event tries again.
    if (background && !heldWorld_) {
        heldWorld_ = World::Current();
        if (heldWorld_) heldWorld_->Suspend(this, SuspendKind::Background);
    } else if (!background && heldWorld_) {
        // If another world has become current, the old one is only forgotten, not resumed.
        if (heldWorld_ == World::Current()) heldWorld_->Resume(this);
        heldWorld_ = nullptr;
    }
}

// Flips y to the bottom-left origin: with a logical height of 600, y 150 becomes 450.
glm::vec2 SdlInput::ToScreen(float x, float y) const { return {x, static_cast<float>(size_.y) - y}; }

void SdlInput::Pump(const std::function<void()>& onToggleFullscreen) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event, onToggleFullscreen);
}

void SdlInput::Handle(const SDL_Event& event, const std::function<void()>& onToggleFullscreen) {
    switch (event.type) {
        case SDL_QUIT:
            Application::Quit();
            break;
        case SDL_WINDOWEVENT:
            OnWindowEvent(event.window.event);
            break;
        // Touches also arrive as synthesised mouse events; those are skipped for the fingers.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            if (event.type == SDL_MOUSEBUTTONDOWN)
                Input::FeedPointerDown(ToScreen(event.button.x, event.button.y));
            else
                Input::FeedPointerUp(ToScreen(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            Input::FeedPointerMove(ToScreen(event.motion.x, event.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // A finger takes the pointer only when none holds it. Further fingers are ignored, and
            // one still down when the first lifts does not inherit the pointer; a new touch must
            // begin.
            if (event.type == SDL_FINGERDOWN && finger_ < 0) finger_ = event.tfinger.fingerId;
            if (event.tfinger.fingerId != finger_) break;
            int w = 0, h = 0;
            SDL_Window* window = SDL_GetWindowFromID(event.tfinger.windowID);
            if (window) SDL_GetWindowSize(window, &w, &h);
            float lx = 0, ly = 0;
            // Finger positions are fractions of the window, so they are scaled to window pixels
            // first and then mapped to logical ones: x 0.25 in a window 1200 wide is pixel 300.
            SDL_RenderWindowToLogical(renderer_, static_cast<int>(event.tfinger.x * w),
                                      static_cast<int>(event.tfinger.y * h), &lx, &ly);
            const glm::vec2 at = ToScreen(lx, ly);
            if (event.type == SDL_FINGERDOWN)
                Input::FeedPointerDown(at);
            else if (event.type == SDL_FINGERMOTION)
                Input::FeedPointerMove(at);
            else {
                Input::FeedPointerUp(at);
                // Cleared only after the release is fed, which frees the pointer for the next
                // touch.
                finger_ = -1;
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // The system repeats key-down while a key is held; only the real press and release are
            // passed on.
            if (event.key.repeat) break;
            const auto key = KeyOf(event.key.keysym.sym);
            if (!key) break;
            Input::FeedKey(*key, event.type == SDL_KEYDOWN);
            // F11 still reaches Input as a key. Toggling on the press alone gives one switch per
            // keystroke.
            if (*key == KeyCode::F11 && event.type == SDL_KEYDOWN && onToggleFullscreen) onToggleFullscreen();
            break;
        }
        default:
            break;
    }
}

}  // namespace engine
