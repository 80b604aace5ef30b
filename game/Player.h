#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeInfo.h"

namespace engine {
class Camera;
}

// Turns the primary pointer into left and right swipes: once the pointer is more than 5 % of
// the view width away from where it went down, the matching slot is raised, every frame
// while it stays there.
class Player : public engine::Component {
    ENGINE_COMPONENT(Player)
public:
    static constexpr float kSwipeThreshold = 0.05f;

    std::function<void()> onMoveLeft;
    std::function<void()> onMoveRight;
    // The camera the canvas renders with: pointer positions become viewport x through it.
    engine::Ref<engine::Camera> canvas;
    float lastMovePos = 0.0f;
    bool needCheck = false;

    void Update() override;

    void OnTouchDown();
    void OnTouchMove();
    void OnTouchUp();

private:
    float ViewportX() const;
};
