#pragma once
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/scene/TypeInfo.h"

namespace engine {

// Draws a sprite in world space from the object's world matrix (rotation, scale and a 180°
// turn about y all apply). Higher sorting orders draw on top.
class SpriteRenderer : public Component {
    ENGINE_COMPONENT(SpriteRenderer)
  public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    int sortingOrder = 0;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
