/*
 * Implements the enabled state, delayed calls and coroutines of a component by forwarding to its
 * world and that world's scheduler. Operations are looked up in the type description, by name or
 * by member pointer, and both ways meet in Schedule, Cancel and Invoking. A component without an
 * owner or a world has no scheduler, so these requests then do nothing or return false.
 */
#include "engine/core/Component.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/scene/TypeInfo.h"

namespace engine {
namespace {

const Operation* FindOrLog(const Component& c, std::string_view operation, const char* caller) {
    const Operation* op = c.Type().FindOperation(operation);
    if (!op)
        Debug::LogError(std::string(caller) + ": " + c.Type().name + " has no operation \"" +
                        std::string(operation) + "\"");
    return op;
}

// Null both for a component not yet attached and for one whose object is in no world.
World* WorldOf(const Component& c) { return c.gameObject() ? c.gameObject()->world() : nullptr; }

}  // namespace

Component::~Component() = default;

void Component::DisableForMissingReferences(const std::string& which) {
    Debug::LogError(Type().name + " on \"" + (owner_ ? owner_->Path() : std::string("?")) +
                    "\" is disabled: its required references " + which + " are not set");
    // Set before the disabling, so that a SetEnabled(true) made in response to it is already
    // refused.
    missingReferences_ = true;
    SetEnabled(false);
}

void Component::SetEnabled(bool enabled) {
    // Missing references make the disabling permanent: nothing here clears that flag again.
    if (enabled && missingReferences_) return;
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is changed first, so the world sees the new state; repeated calls with the same
    // value never get this far.
    if (World* w = WorldOf(*this)) w->OnEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::Invoke(std::string_view operation, float delay) {
    Schedule(FindOrLog(*this, operation, "Invoke"), delay, 0.0f, false);
}

void Component::InvokeRepeating(std::string_view operation, float delay, float repeatRate) {
    Schedule(FindOrLog(*this, operation, "InvokeRepeating"), delay, repeatRate, true);
}

void Component::Schedule(const Operation* op, float delay, float repeatRate, bool repeating) {
    // A null op was already logged by the lookup; a missing world is passed over without a
    // message.
    if (World* w = WorldOf(*this); op && w)
        w->scheduler().Invoke(World::clock(), this, op, delay, repeatRate, repeating);
}

const Operation* Component::FindDescribed(const OperationMember& member, const char* caller) const {
    // Descriptions without a matcher are skipped, as they can be found only by name.
    for (const Operation& op : Type().operations)
        if (op.is && op.is(member)) return &op;
    Debug::LogError(std::string(caller) + ": " + Type().name +
                    " describes no operation for the member given");
    return nullptr;
}

void Component::CancelInvoke() {
    // A null operation stands for all of this component's pending calls.
    if (World* w = WorldOf(*this)) w->scheduler().CancelInvokes(this, nullptr);
}

// Looks the name up without logging, unlike Invoke: cancelling an unknown name is simply a no-op.
void Component::CancelInvoke(std::string_view operation) { Cancel(Type().FindOperation(operation)); }

void Component::Cancel(const Operation* op) {
    if (World* w = WorldOf(*this); w && op) w->scheduler().CancelInvokes(this, op);
}

bool Component::IsInvoking() const {
    World* w = WorldOf(*this);
    return w && w->scheduler().IsInvoking(this, nullptr);
}

bool Component::IsInvoking(std::string_view operation) const {
    return Invoking(Type().FindOperation(operation));
}

bool Component::Invoking(const Operation* op) const {
    World* w = WorldOf(*this);
    return w && op && w->scheduler().IsInvoking(this, op);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    World* w = WorldOf(*this);
    // Refused rather than postponed: the caller gets an empty handle and has to start the routine
    // again once the object is active.
    if (!w || !isActiveAndEnabled()) {
        Debug::LogError("StartCoroutine: " + Type().name + " on \"" +
                        (owner_ ? owner_->name : std::string("?")) +
                        "\" is inactive; the routine does not start");
        return {};
    }
    return w->scheduler().StartRoutine(World::clock(), this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    if (World* w = WorldOf(*this)) w->scheduler().StopRoutine(this, handle);
}

void Component::StopAllCoroutines() {
    if (World* w = WorldOf(*this)) w->scheduler().StopRoutines(this);
}

// Runs the operation before returning, without the scheduler, so neither a world nor an active
// object is needed here.
bool Component::CallOperation(std::string_view operation) {
    const Operation* op = FindOrLog(*this, operation, "CallOperation");
    if (op) op->call(*this, {});
    return op != nullptr;
}

}  // namespace engine
