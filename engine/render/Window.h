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

// A desktop window that shows the renderer's frame, letterboxed at the screen's logical size
// (so the game always sees the same pixels), resizable, F11 for full screen. Each frame it
// reads window events first and shows the drawn frame last.
class Window final : public WorldModule {
  public:
    // Null, with a log line, when no window can be opened.
    static std::unique_ptr<Window> Open(RenderSystem& render, glm::ivec2 size, const std::string& title);
    ~Window() override;

    void BeginFrame() override;
    void EndFrame() override;
    void ToggleFullscreen();

  private:
    Window(RenderSystem& render, glm::ivec2 size);

    RenderSystem& render_;
    glm::ivec2 size_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frame_ = nullptr;
    std::unique_ptr<SdlInput> input_;
};

}  // namespace engine
