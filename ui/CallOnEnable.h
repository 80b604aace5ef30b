#pragma once
#include "engine/core/Component.h"
#include "engine/scene/CallList.h"
#include "engine/scene/TypeInfo.h"

// Runs its calls a short while after its object is shown (a panel's opening step); hiding
// the object first drops them.
class CallOnEnable : public engine::Component {
    ENGINE_COMPONENT(CallOnEnable)
  public:
    float delay = 0.0f;  // scaled seconds after the object is shown
    engine::CallList calls;

    void OnEnable() override;
    void OnDisable() override;
    void Run();
};
