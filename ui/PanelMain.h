#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/scene/TypeInfo.h"

// The menu panel of the game scene: counts its starts, opens the store page, quits.
class PanelMain : public engine::Component {
    ENGINE_COMPONENT(PanelMain)
  public:
    // The store's web page of a package, up to its id (opened on the desktop); set in the scene.
    std::string storeWebPage;

    void Start() override;

    void rateus();
    void exit();
};
