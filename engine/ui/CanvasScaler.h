#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/scene/TypeInfo.h"

namespace engine::ui {

// Scales a canvas with the screen: the layout is made for referenceResolution and stretched
// to match the screen's width (matchWidthOrHeight 0), its height (1), or a blend in between
// (taken in log space, so that halving one side and doubling the other cancels out).
class CanvasScaler : public Component {
    ENGINE_COMPONENT(CanvasScaler)
  public:
    glm::vec2 referenceResolution{720.0f, 1280.0f};
    float matchWidthOrHeight = 0.0f;

    float ScaleFor(glm::vec2 screen) const;
};

}  // namespace engine::ui
