#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeInfo.h"
#include "ui/LogoScene.h"

// On the animated logo: passes the end event of its animation to the logo scene.
class logoAnim : public engine::Component {
    ENGINE_COMPONENT(logoAnim)
  public:
    engine::Ref<LogoScene> logoScene;

    void OnAnimComplete();
};
