#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/scene/TypeInfo.h"

namespace engine {
class RenderSystem;
}

namespace engine::ui {

// Base of everything a canvas draws; a raycast target can receive the pointer.
class Graphic : public Component {
    ENGINE_COMPONENT(Graphic)
  public:
    Color color = Color::White();
    bool raycastTarget = true;

    // A multiplier on top of color that widgets set (a pressed button's tint); not saved.
    void SetTint(Color tint) { tint_ = tint; }
    Color drawColor() const { return color * tint_; }
    // Draws into the frame over the element's rectangle; the base draws nothing.
    virtual void Draw(RenderSystem& target) const;

  private:
    Color tint_ = Color::White();
};

}  // namespace engine::ui
