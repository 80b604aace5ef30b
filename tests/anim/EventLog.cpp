/*
 * Offers the log's methods to animation events by name and lets a test switch the animator's state
 * from inside an event or an update.
 */
#include "EventLog.h"

#include "engine/anim/Animator.h"

ENGINE_REGISTER_COMPONENT(EventLog)

void EventLog::Describe(engine::TypeBuilder<EventLog>& type) {
    type.Op("Hit", &EventLog::Hit)
        .Op("Note", &EventLog::Note)
        .Op("Count", &EventLog::Count)
        .Op("Leave", &EventLog::Leave);
}

void EventLog::Leave() {
    calls.push_back("Leave");
    auto* animator = GetComponent<engine::Animator>();
    if (leaveTo.empty())
        animator->SetEnabled(false);
    else
        animator->Play(leaveTo);
}

void EventLog::Update() {
    if (playOnUpdate.empty()) return;
    GetComponent<engine::Animator>()->Play(playOnUpdate);
    // Cleared after use, as playing again on the next frame would restart the state.
    playOnUpdate.clear();
}
