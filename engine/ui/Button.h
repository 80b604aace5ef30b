#pragma once
#include "engine/core/Object.h"
#include "engine/scene/CallList.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A clickable element: its calls run when the pointer is pressed and released over it. The
// target graphic is tinted while pressed.
class Button : public Component {
    ENGINE_COMPONENT(Button)
  public:
    CallList onClick;
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color pressedColor = Color{0.78f, 0.78f, 0.78f, 1.0f};

    // Runs the click calls when the button is interactable, as a release over it does.
    void Click();
    // Tints the target graphic while the pointer holds the button down.
    void SetPressed(bool pressed);
};

}  // namespace engine::ui
