#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/scene/TypeInfo.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Text drawn in world space at the object's position; the string is drawn exactly as given
// (shaped, visually ordered text comes in ready-made).
class TextMesh : public Component {
    ENGINE_COMPONENT(TextMesh)
  public:
    std::string text;
    int fontSize = 48;            // pixels at characterSize 1
    float characterSize = 0.01f;  // world units per pixel
    Color color = Color::White();
    TextAnchor anchor = TextAnchor::MiddleCenter;
    int sortingOrder = 0;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
