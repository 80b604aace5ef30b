/*
 * Works out the canvas's scale and size from the screen and the optional scaler beside it, and
 * keeps the canvas in the enabled list that CanvasRenderer filters for roots.
 */
#include "engine/ui/Canvas.h"

#include "engine/Engine.h"
#include "engine/render/EnabledList.h"
#include "engine/ui/CanvasScaler.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(Canvas)

void Canvas::Describe(TypeBuilder<Canvas>& type) {
    type.Field("renderCamera", &Canvas::renderCamera).Field("sortingOrder", &Canvas::sortingOrder);
}

void Canvas::OnEnable() { EnabledList<Canvas>::Add(this); }
void Canvas::OnDisable() { EnabledList<Canvas>::Remove(this); }

CanvasScaler* Canvas::scaler() const {
    if (!scaler_) scaler_ = GetComponent<CanvasScaler>();
    return scaler_.get();
}

float Canvas::scaleFactor() const {
    const CanvasScaler* s = scaler();
    const float f = s ? s->ScaleFor(glm::vec2(ScreenSize())) : 1.0f;
    // size() divides by this, so a zero, negative or NaN factor becomes 1.
    return f > 0.0f ? f : 1.0f;
}

glm::vec2 Canvas::size() const { return glm::vec2(ScreenSize()) / scaleFactor(); }

bool Canvas::isRootCanvas() const {
    // The climb starts at the parent, so the canvas never finds itself.
    for (const GameObject* p = gameObject()->parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

}  // namespace engine::ui
