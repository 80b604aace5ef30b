#pragma once
#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/EventTrigger.h"

namespace engine::ui {

class Button;

// Routes the primary pointer to the UI in the frame's UI event step (after LateUpdate), from
// the frame's engine::Input state (which gameplay reads too, over UI or not):
// - press: the top-most raycast target under the pointer picks the nearest Button and the
//   nearest EventTrigger at or above it; the button's graphic is tinted; a press over no UI
//   goes to the front-most BoxCollider2D under it ("OnMouseDown");
// - drag: once the pointer is kDragThreshold pixels from where it went down, the trigger gets
//   drag-began, then dragged on every move; a drag handled by another object than the
//   button ends the button's chance of a click;
// - release: the button is clicked if the pointer is still over it, and only then does a
//   running drag get drag-ended.
// While the world is suspended, only objects that still run (World::RunsNow) take presses; a
// press or drag on anything else ends, without a click, when the suspension begins.
class EventSystem final : public WorldModule {
  public:
    static constexpr float kDragThreshold = 10.0f;

    EventSystem();
    ~EventSystem() override;
    static EventSystem* Current();

    void ReadInput() override;
    void HandleUiEvents() override;
    void OnSuspendChanged(bool suspended) override;

    bool dragging() const { return dragging_; }

  private:
    void Press(glm::vec2 at);
    void Move(glm::vec2 at);
    void Release(glm::vec2 at);
    PointerEventData Data(glm::vec2 at) const;

    Ref<Button> pressed_;
    Ref<EventTrigger> dragTarget_;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
    bool down_ = false;
    glm::vec2 pressPosition_{0.0f};
    glm::vec2 lastPosition_{0.0f};
    EventSystem* previous_ = nullptr;
};

}  // namespace engine::ui
