#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/scene/TypeInfo.h"

namespace engine::ui {

// How a canvas made for one screen shape meets another.
enum class ScreenMatchMode {
    // Stretch to match the screen's width (matchWidthOrHeight 0), its height (1), or a blend.
    MatchWidthOrHeight,
    // Keep the whole reference rectangle on screen: the canvas grows along the screen's longer
    // side, so a layout made inside the reference stays whole and centred at any aspect.
    Expand,
};

// Scales a canvas with the screen: the layout is made for referenceResolution. The width/height
// blend is taken in log space, so that halving one side and doubling the other cancels out.
class CanvasScaler : public Component {
    ENGINE_COMPONENT(CanvasScaler)
  public:
    glm::vec2 referenceResolution{720.0f, 1280.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;

    float ScaleFor(glm::vec2 screen) const;
};

}  // namespace engine::ui
