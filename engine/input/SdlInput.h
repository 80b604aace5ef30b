#pragma once
#include <functional>
#include <glm/glm.hpp>

struct SDL_Renderer;
union SDL_Event;

namespace engine {

class World;

// Turns window events into engine input: the left mouse button or the first finger is the
// primary pointer (positions in the window's logical pixels, origin bottom-left), a few keys,
// and closing the window asks the application to quit. A window that loses focus, is
// minimised or hidden puts the app in the background: it suspends the current world
// (SuspendKind::Background) until the window is focused, restored and shown again.
class SdlInput {
  public:
    // renderer: the window's, whose logical size maps window pixels to screen pixels.
    SdlInput(SDL_Renderer* renderer, glm::ivec2 logicalSize);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;
    // The logical size changed (the window was resized).
    void SetLogicalSize(glm::ivec2 size) { size_ = size; }
    // Reads every pending event; F11 also calls onToggleFullscreen.
    void Pump(const std::function<void()>& onToggleFullscreen);
    void Handle(const SDL_Event& event, const std::function<void()>& onToggleFullscreen);

  private:
    glm::vec2 ToScreen(float logicalX, float logicalY) const;
    void OnWindowEvent(int windowEvent);

    SDL_Renderer* renderer_;
    glm::ivec2 size_;
    long long finger_ = -1;  // the touch that is the pointer, -1 when none
    bool focused_ = true;    // a new window counts as in front until told otherwise
    bool minimised_ = false;
    bool hidden_ = false;
    World* heldWorld_ = nullptr;  // the world this window suspends while in the background
};

}  // namespace engine
