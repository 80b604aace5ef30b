#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeInfo.h"

// A component that cannot work without its target: it follows the reference in every hook.
class Needy : public engine::Component {
    ENGINE_COMPONENT(Needy)
  public:
    engine::Ref<engine::GameObject> target;
    std::vector<engine::Ref<engine::GameObject>> helpers;
    int optional = 0;

    void Poke() { target->name += "!"; }
    void Start() override { target->name += "+"; }
    void Update() override { target->name += "."; }
};
