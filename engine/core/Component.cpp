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

World* WorldOf(const Component& c) { return c.gameObject() ? c.gameObject()->world() : nullptr; }

}  // namespace

Component::~Component() = default;

void Component::DisableForMissingReferences(const std::string& which) {
    Debug::LogError(Type().name + " on \"" + (owner_ ? owner_->Path() : std::string("?")) +
                    "\" is disabled: its required references " + which + " are not set");
    missingReferences_ = true;
    SetEnabled(false);
}

void Component::SetEnabled(bool enabled) {
    if (enabled && missingReferences_) return;
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (World* w = WorldOf(*this)) w->OnEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::Invoke(std::string_view operation, float delay) {
    World* w = WorldOf(*this);
    if (const Operation* op = FindOrLog(*this, operation, "Invoke"); op && w)
        w->ScheduleInvoke(this, op, delay, 0.0f, false);
}

void Component::InvokeRepeating(std::string_view operation, float delay, float repeatRate) {
    World* w = WorldOf(*this);
    if (const Operation* op = FindOrLog(*this, operation, "InvokeRepeating"); op && w)
        w->ScheduleInvoke(this, op, delay, repeatRate, true);
}

void Component::CancelInvoke() {
    if (World* w = WorldOf(*this)) w->CancelInvokes(this, nullptr);
}

void Component::CancelInvoke(std::string_view operation) {
    World* w = WorldOf(*this);
    const Operation* op = Type().FindOperation(operation);
    if (w && op) w->CancelInvokes(this, op);
}

bool Component::IsInvoking() const {
    World* w = WorldOf(*this);
    return w && w->IsInvoking(this, nullptr);
}

bool Component::IsInvoking(std::string_view operation) const {
    World* w = WorldOf(*this);
    const Operation* op = Type().FindOperation(operation);
    return w && op && w->IsInvoking(this, op);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    World* w = WorldOf(*this);
    if (!w || !isActiveAndEnabled()) {
        Debug::LogError("StartCoroutine: " + Type().name + " on \"" +
                        (owner_ ? owner_->name : std::string("?")) +
                        "\" is inactive; the routine does not start");
        return {};
    }
    return w->StartRoutine(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    if (World* w = WorldOf(*this)) w->StopRoutine(this, handle);
}

void Component::StopAllCoroutines() {
    if (World* w = WorldOf(*this)) w->StopRoutines(this);
}

bool Component::CallOperation(std::string_view operation) {
    const Operation* op = FindOrLog(*this, operation, "CallOperation");
    if (op) op->call(*this, {});
    return op != nullptr;
}

}  // namespace engine
