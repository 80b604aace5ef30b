#pragma once
#include <vector>

#include "engine/render/RenderSystem.h"

namespace engine::ui {

class Canvas;
class Graphic;

// Draws the UI over the world: every enabled root canvas by sorting order (then enable
// order), each tree in hierarchy order, so that later siblings draw on top. The same order,
// walked backwards, tells which element the pointer is over.
class CanvasRenderer {
  public:
    static void Draw(RenderSystem& target);
    // The top-most active, raycast-target graphic under a screen point, or null.
    static Graphic* Raycast(glm::vec2 screen);
    // Root canvases in draw order.
    static const std::vector<Canvas*>& Ordered();
};

}  // namespace engine::ui
