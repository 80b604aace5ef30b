#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/scene/TypeInfo.h"

namespace engine::ui {

class CanvasScaler;

// The root of a UI tree, drawn over the world in screen space. Its rectangle covers the screen
// in canvas units (screen pixels divided by the scaler's factor), and the UI's world space is
// screen pixels with the origin at the bottom left, so a pointer delta moves an element by the
// same pixels. Canvases draw by sorting order, then the order they were enabled in.
class Canvas : public Component {
    ENGINE_COMPONENT(Canvas)
  public:
    Ref<Camera> renderCamera;  // the camera pointer positions are read through
    int sortingOrder = 0;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas rectangle's size in canvas units.
    glm::vec2 size() const;
    CanvasScaler* scaler() const;
    // A canvas inside another canvas's tree is part of that tree, not a root of its own.
    bool isRootCanvas() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class RectLayout;
    // The world's objectsAdded() when the layout last walked this tree's inactive parts too.
    std::uint64_t inactivePlacedFor_ = 0;
    // The scaler last found beside this canvas, looked for again once it is gone (every pass
    // asks for the scale).
    mutable Ref<CanvasScaler> scaler_;
};

}  // namespace engine::ui
