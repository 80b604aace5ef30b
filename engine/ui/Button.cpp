/*
 * Click and SetPressed each test interactable themselves, so a button that is not interactable
 * neither runs its calls nor shows the pressed colour, whoever calls them.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(Button)

void Button::Describe(TypeBuilder<Button>& type) {
    type.Field("onClick", &Button::onClick)
        .Field("interactable", &Button::interactable)
        .Field("targetGraphic", &Button::targetGraphic)
        .Field("pressedColor", &Button::pressedColor)
        .Op("Click", &Button::Click);
}

void Button::Click() {
    if (interactable && isActiveAndEnabled()) onClick.Invoke();
}

void Button::SetPressed(bool pressed) {
    // With no target set, a Graphic on the button's own object is tinted.
    Graphic* g = targetGraphic ? targetGraphic.get() : GetComponent<Graphic>();
    if (g) g->SetTint(pressed && interactable ? pressedColor : Color::White());
}

}  // namespace engine::ui
