#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/input/SdlInput.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class RenderSystem;

// A desktop window that shows the renderer's frame pixel for pixel, resizable down to
// kMinimumSize, F11 for full screen. The engine's screen is the window's drawable size, on open
// and after every resize or full-screen switch, so a window lays out exactly as a headless run
// at that size. It reads window events in the frame's input step (minimised, hidden or
// unfocused, it suspends the world: see SdlInput) and shows the drawn frame at the end of the
// render step, when it changed.
class Window final : public WorldModule {
  public:
    static constexpr glm::ivec2 kMinimumSize{320, 320};

    // Starts the video system; false, with one line in error, when there is no display.
    // SDL would fall back to an off-screen driver and run unseen: that counts as no display
    // unless SDL_VIDEODRIVER asks for it by name.
    static bool StartVideo(std::string& error);
    // Null, with one line in error, when no window can be opened. iconFile: a PNG for the
    // window's icon (empty: none; unreadable: a warning and no icon).
    static std::unique_ptr<Window> Open(RenderSystem& render, glm::ivec2 size, const std::string& title,
                                        const std::string& iconFile, std::string& error);
    ~Window() override;

    void ReadInput() override;
    void Present() override;
    void ToggleFullscreen();
    SDL_Window* handle() const { return window_; }

  private:
    explicit Window(RenderSystem& render);
    // Makes the screen the window's drawable size when that changed; false when it cannot.
    bool FollowDrawableSize();

    RenderSystem& render_;
    glm::ivec2 size_{0, 0};
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frame_ = nullptr;
    std::unique_ptr<SdlInput> input_;
    int framesUnshown_ = 0;
    bool shownOnce_ = false;
};

}  // namespace engine
