#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/scene/TypeInfo.h"

namespace engine {

// A rectangle in its object's plane (size and offset in the object's own units) that world
// presses can land on. A pointer press that no UI element takes goes to the front-most
// collider under it (nearest the camera); every component of that object with an operation
// named "OnMouseDown" gets it.
class BoxCollider2D : public Component {
    ENGINE_COMPONENT(BoxCollider2D)
  public:
    glm::vec2 size{1.0f, 1.0f};
    glm::vec2 offset{0.0f, 0.0f};

    bool OverlapPoint(glm::vec2 world) const;
    // The front-most enabled collider containing the world point, or null.
    static BoxCollider2D* Topmost(glm::vec2 world);
    // Sends "OnMouseDown" for a press at this screen point through the main camera; true when
    // a collider took it.
    static bool PressAt(glm::vec2 screen);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
