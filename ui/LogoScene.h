#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeInfo.h"

// The logo scene's director: once the logo's animation has ended it waits a moment and loads
// the first scene of the game.
class LogoScene : public engine::Component {
    ENGINE_COMPONENT(LogoScene)
  public:
    int firstGameSceneIdx = 1;
    float changeSceneDelayAfterAnim = 2.0f;  // seconds of game time

    void OnAnimComplete();

  private:
    engine::Routine ChangeScene();
};
