/*
 * Supplies the shared fields and an empty Draw that drawable elements such as Image override.
 */
#include "engine/ui/Graphic.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(Graphic)

void Graphic::Describe(TypeBuilder<Graphic>& type) {
    type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

void Graphic::Draw(RenderSystem&) const {}

}  // namespace engine::ui
