#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeInfo.h"

namespace engine {

// Keeps a backdrop sprite over the main camera's whole view: the sprite keeps its authored size
// where that already covers the view and grows uniformly about its own position where it does
// not (a screen wider or taller than the art), so no bare background colour ever shows at the
// edges. Its scale is set every frame before drawing.
class CoverView : public Component {
    ENGINE_COMPONENT(CoverView)
  public:
    void LateUpdate() override;

    // The uniform scale at which a sprite with this world rectangle at scale 1 (x, y of its
    // lower-left corner relative to its position, then width and height) covers the view.
    static float ScaleToCover(glm::vec4 spriteRect, glm::vec2 position, glm::vec2 viewCentre,
                              glm::vec2 viewHalfSize);
};

}  // namespace engine
