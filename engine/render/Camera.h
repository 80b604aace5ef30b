#pragma once
#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/scene/TypeInfo.h"

namespace engine {

// An orthographic camera looking down -z. orthographicSize is half the view height in world
// units; with minViewWidth set, a screen narrower than that allows shows more height instead,
// so a portrait play area stays whole on any screen (wider screens show more at the sides).
// Screen points are pixels with the origin bottom-left; viewport points 0..1.
class Camera : public Component {
    ENGINE_COMPONENT(Camera)
  public:
    float orthographicSize = 6.4f;
    float minViewWidth = 0.0f;  // world units always in view across; 0: none
    Color backgroundColor = Color::FromBytes(49, 77, 121);
    int depth = 0;

    static Camera* main();  // the first active camera (lowest depth)

    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec3 ScreenToViewportPoint(glm::vec3 screen) const;
    glm::vec3 ViewportToScreenPoint(glm::vec3 viewport) const;
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    // Half the view height in world units as drawn on this screen.
    float viewHalfHeight() const;
    int pixelWidth() const;
    int pixelHeight() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
