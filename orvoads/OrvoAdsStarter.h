#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/scene/TypeInfo.h"

// Starts the in-house ads in a scene with the game's own ads id (a scene setting), so that
// the game's icon requests show and its closes close.
class OrvoAdsStarter : public engine::Component {
    ENGINE_COMPONENT(OrvoAdsStarter)
  public:
    std::string adsId;

    void Start() override;
};
