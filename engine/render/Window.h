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

// A desktop window that shows the renderer's frame pixel for pixel, resizable, F11 for full
// screen. The engine's screen is the window's drawable size, on open and after every resize or
// full-screen switch, so a window lays out exactly as a headless run at that size. Each frame
// it reads window events first and shows the drawn frame last.
class Window final : public WorldModule {
  public:
    // Null, with a log line, when no window can be opened.
    static std::unique_ptr<Window> Open(RenderSystem& render, glm::ivec2 size, const std::string& title);
    ~Window() override;

    void BeginFrame() override;
    void EndFrame() override;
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
};

}  // namespace engine
