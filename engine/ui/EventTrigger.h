#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/CallList.h"
#include "engine/scene/TypeInfo.h"

namespace engine::ui {

struct PointerEventData {
    glm::vec2 position{0.0f};  // screen pixels, bottom-left origin
    glm::vec2 pressPosition{0.0f};
    glm::vec2 delta{0.0f};
};

// Receives drag notifications for the element it sits on: scene calls plus code listeners.
class EventTrigger : public Component {
    ENGINE_COMPONENT(EventTrigger)
  public:
    using Listener = std::function<void(const PointerEventData&)>;
    CallList onBeginDrag, onDrag, onEndDrag;
    std::vector<Listener> beginDragListeners, dragListeners, endDragListeners;

    // Sent by the event system: scene calls first, then code listeners.
    void OnBeginDrag(const PointerEventData& data);
    void OnDrag(const PointerEventData& data);
    void OnEndDrag(const PointerEventData& data);
};

}  // namespace engine::ui
