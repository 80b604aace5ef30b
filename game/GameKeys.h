#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeInfo.h"

class GameMgr;

// The keys of the game screen: Escape (the Android back key) steps back through the screens,
// M turns the sound off and on.
class GameKeys : public engine::Component {
    ENGINE_COMPONENT(GameKeys)
  public:
    engine::Ref<GameMgr> gameMgr;

    void Update() override;
};
