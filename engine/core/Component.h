#pragma once
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class TypeInfo;
struct Operation;

// A member operation as the game names it (&GameMgr::ShowGameOver): its type and where its
// value is, so that it can be matched against the described ones without being copied.
struct OperationMember {
    const std::type_info& type;
    const void* value;  // a void (T::*)() of that type
};

// Base of every behaviour attached to a GameObject. The World calls the life-cycle hooks in
// this order: Awake, OnEnable, Start (once, before the first Update), then every fixed tick
// FixedUpdate, every frame Update and LateUpdate; OnDisable on deactivation, OnDestroy last.
// The enabled flag lives here too: there is no separate behaviour class.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return owner_; }
    Transform* transform() const { return owner_ ? &owner_->transform() : nullptr; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // A component its scene left without a reference it requires: disabled for good (one
    // error line says which), and its operations called by name do nothing.
    void DisableForMissingReferences(const std::string& which);
    bool hasMissingReferences() const { return missingReferences_; }
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const {
        return owner_ ? owner_->GetComponent<T>() : nullptr;
    }

    // The type descriptor: scene fields, references, operations callable by name.
    virtual const TypeInfo& Type() const = 0;

    // Calls one of this component's named operations after `delay` seconds of scaled time,
    // optionally again every `repeatRate` seconds. Runs while the object is inactive; ends
    // when the component is destroyed or the call cancelled.
    void Invoke(std::string_view operation, float delay);
    void InvokeRepeating(std::string_view operation, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view operation);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view operation) const;

    // The same, given the member operation itself (Invoke(&GameMgr::ShowGameOver, 1.0f)): the
    // name comes from the type description, so a misspelling does not compile, and a member
    // the type does not describe is an error logged at the call.
    template <class T>
    void Invoke(void (T::*operation)(), float delay) {
        Schedule(Described(operation, "Invoke"), delay, 0.0f, false);
    }
    template <class T>
    void InvokeRepeating(void (T::*operation)(), float delay, float repeatRate) {
        Schedule(Described(operation, "InvokeRepeating"), delay, repeatRate, true);
    }
    template <class T>
    void CancelInvoke(void (T::*operation)()) {
        Cancel(Described(operation, "CancelInvoke"));
    }
    template <class T>
    bool IsInvoking(void (T::*operation)()) const {
        return Invoking(Described(operation, "IsInvoking"));
    }

    // Starts a routine owned by this component: it runs at once up to its first wait, and
    // stops when the object is deactivated or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Calls an operation by name at once (buttons, animation events). False if unknown.
    bool CallOperation(std::string_view operation);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}

  private:
    template <class T>
    const Operation* Described(void (T::*operation)(), const char* caller) const {
        static_assert(std::is_base_of_v<Component, T>, "an operation of a component type");
        return FindDescribed({typeid(operation), &operation}, caller);
    }
    const Operation* FindDescribed(const OperationMember& member, const char* caller) const;
    void Schedule(const Operation* op, float delay, float repeatRate, bool repeating);
    void Cancel(const Operation* op);
    bool Invoking(const Operation* op) const;

    friend class World;
    friend class Scheduler;
    friend class GameObject;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyPending_ = false;
    bool missingReferences_ = false;
};

}  // namespace engine
