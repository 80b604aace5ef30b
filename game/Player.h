#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeInfo.h"

namespace engine::ui {
class Canvas;
}

// Turns the primary pointer into left and right swipes: once the pointer is more than 5 % of
// the view width away from where it went down (or from where the last swipe was raised), the
// matching slot is raised once. The left and right arrow keys raise the slots once per press.
class Player : public engine::Component {
    ENGINE_COMPONENT(Player)
  public:
    static constexpr float kSwipeThreshold = 0.05f;

    std::function<void()> onMoveLeft;
    std::function<void()> onMoveRight;
    // Pointer positions become viewport x through this canvas's render camera.
    engine::Ref<engine::ui::Canvas> canvas;
    float lastMovePos = 0.0f;  // viewport x the next swipe is measured from
    bool needCheck = false;

    void Update() override;

    void OnTouchDown();
    void OnTouchMove();
    void OnTouchUp();

  private:
    float ViewportX() const;
};
