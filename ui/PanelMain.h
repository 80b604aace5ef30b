#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeInfo.h"

// The menu panel of the game scene: counts its starts, opens the store page, quits.
class PanelMain : public engine::Component {
    ENGINE_COMPONENT(PanelMain)
  public:
    void Start() override;

    void rateus();
    void exit();
};
