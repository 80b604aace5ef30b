#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/Image.h"

namespace engine {
class Sprite;
}

// The menu's sound button: shows whether the game's sound is on and turns it off or on
// (the same switch as the M key).
class MuteButton : public engine::Component {
    ENGINE_COMPONENT(MuteButton)
  public:
    engine::Ref<engine::ui::Image> icon;
    std::shared_ptr<engine::Sprite> soundOn;
    std::shared_ptr<engine::Sprite> soundOff;

    void Update() override;
    void Toggle();
};
