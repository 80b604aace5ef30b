/*
 * Turns the frame's mouse state into button clicks and drag notifications. HandleUiEvents runs
 * Press, Move and Release in that order, so a press and release within one frame still make a
 * whole click. The pressed button, drag target and flags carry one gesture across frames.
 * lastPosition_ is updated after the steps because drag deltas are measured from it.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Services.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectLayout.h"

namespace engine::ui {
namespace {

EventSystem*& CurrentEvents() { return Services::CurrentOf<EventSystem>(); }

// A disabled or inactive T does not end the climb: one further up can still be picked.
template <class T>
T* NearestUp(Graphic* hit) {
    for (GameObject* o = hit ? hit->gameObject() : nullptr; o; o = o->parent())
        if (T* t = o->GetComponent<T>(); t && t->isActiveAndEnabled()) return t;
    return nullptr;
}

// While the world is suspended only the objects that still run (a full-screen ad) take input.
bool TakesInput(const GameObject* o) {
    const World* world = o ? o->world() : nullptr;
    return o && (!world || world->RunsNow(*o));
}

}  // namespace

EventSystem::EventSystem() : previous_(CurrentEvents()) { CurrentEvents() = this; }
EventSystem::~EventSystem() {
    if (CurrentEvents() == this) CurrentEvents() = previous_;
}
EventSystem* EventSystem::Current() { return CurrentEvents(); }

// Game code reads UI positions in its updates: lay them out before.
void EventSystem::ReadInput() { RectLayout::SyncAll(); }

void EventSystem::HandleUiEvents() {
    const glm::vec2 at = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) Press(at);
    // The release frame moves too, so the last stretch of travel reaches the drag before Release
    // ends it.
    if (down_ && (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0))) Move(at);
    if (down_ && Input::GetMouseButtonUp(0)) Release(at);
    lastPosition_ = at;
}

void EventSystem::OnSuspendChanged(bool suspended) {
    if (!suspended || !down_) return;
    // A press or drag begun on the game before it was held ends without a click.
    Button* button = pressed_.get();
    // down_ stays set, so the later release still runs and resets the rest, but finds no button to
    // click.
    if (button && !TakesInput(button->gameObject())) {
        button->SetPressed(false);
        pressed_ = nullptr;
        eligibleForClick_ = false;
    }
    // With the target cleared, this drag gets no OnEndDrag.
    EventTrigger* trigger = dragTarget_.get();
    if (trigger && !TakesInput(trigger->gameObject())) {
        dragTarget_ = nullptr;
        dragging_ = false;
    }
}

PointerEventData EventSystem::Data(glm::vec2 at) const { return {at, pressPosition_, at - lastPosition_}; }

void EventSystem::Press(glm::vec2 at) {
    Graphic* hit = CanvasRenderer::Raycast(at);
    // A press that no UI element covers may land on an object in the world.
    if (!hit) BoxCollider2D::PressAt(at);
    // Done after the world press above, so a UI element that takes no input still shields the
    // world behind it.
    if (hit && !TakesInput(hit->gameObject())) hit = nullptr;
    Button* button = NearestUp<Button>(hit);
    // The search has already stopped at this button, so the press is not handed to another button
    // further up.
    if (button && !button->interactable) button = nullptr;
    pressed_ = button;
    dragTarget_ = NearestUp<EventTrigger>(hit);
    down_ = true;
    dragging_ = false;
    eligibleForClick_ = button != nullptr;
    // Both start at the press point, so Move in this same frame sees no distance and begins no
    // drag.
    pressPosition_ = lastPosition_ = at;
    if (button) button->SetPressed(true);
}

void EventSystem::Move(glm::vec2 at) {
    EventTrigger* trigger = dragTarget_.get();
    if (!trigger) return;
    // Measured in a straight line from the press: 6 pixels across and 8 up make exactly 10, which
    // begins the drag.
    if (!dragging_ && glm::length(at - pressPosition_) >= kDragThreshold) {
        dragging_ = true;
        Button* button = pressed_.get();
        if (button && button->gameObject() != trigger->gameObject()) {
            eligibleForClick_ = false;
            button->SetPressed(false);
        }
        trigger->OnBeginDrag(Data(at));
    }
    // dragTarget_ is read again because the begin-drag calls may have cleared it. The frame that
    // begins a drag can send OnDrag as well.
    if (dragging_ && at != lastPosition_ && dragTarget_) dragTarget_->OnDrag(Data(at));
}

void EventSystem::Release(glm::vec2 at) {
    Button* button = pressed_.get();
    if (button) button->SetPressed(false);
    // Comparing buttons rather than graphics lets the release land on a different child graphic of
    // the same button.
    if (button && eligibleForClick_ && NearestUp<Button>(CanvasRenderer::Raycast(at)) == button)
        button->Click();
    if (dragging_ && dragTarget_) dragTarget_->OnEndDrag(Data(at));
    pressed_ = nullptr;
    dragTarget_ = nullptr;
    dragging_ = false;
    eligibleForClick_ = false;
    down_ = false;
}

}  // namespace engine::ui
