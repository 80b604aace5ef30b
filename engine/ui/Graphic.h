#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/scene/TypeInfo.h"

namespace engine::ui {

// Base of everything a canvas draws; a raycast target can receive the pointer.
class Graphic : public Component {
    ENGINE_COMPONENT(Graphic)
public:
    Color color = Color::White();
    bool raycastTarget = true;
};

}  // namespace engine::ui
