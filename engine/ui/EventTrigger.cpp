/*
 * Hands each drag phase sent by EventSystem to its scene calls and code listeners through one
 * shared helper.
 */
#include "engine/ui/EventTrigger.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(EventTrigger)

void EventTrigger::Describe(TypeBuilder<EventTrigger>& type) {
    type.Field("onBeginDrag", &EventTrigger::onBeginDrag)
        .Field("onDrag", &EventTrigger::onDrag)
        .Field("onEndDrag", &EventTrigger::onEndDrag);
}

namespace {

void Send(const CallList& calls, const std::vector<EventTrigger::Listener>& listeners,
          const PointerEventData& data) {
    // Scene calls get no pointer data; only the listeners do.
    calls.Invoke();
    // Empty functions are skipped, as calling one throws. A listener must not add to or remove
    // from the list being walked, which would invalidate the loop's iterators.
    for (const auto& listener : listeners)
        if (listener) listener(data);
}

}  // namespace

void EventTrigger::OnBeginDrag(const PointerEventData& data) { Send(onBeginDrag, beginDragListeners, data); }
void EventTrigger::OnDrag(const PointerEventData& data) { Send(onDrag, dragListeners, data); }
void EventTrigger::OnEndDrag(const PointerEventData& data) { Send(onEndDrag, endDragListeners, data); }

}  // namespace engine::ui
