#include "ui/MuteButton.h"

#include "engine/render/Sprite.h"
#include "game/AudioMgr.h"

ENGINE_REGISTER_COMPONENT(MuteButton)

void MuteButton::Describe(engine::TypeBuilder<MuteButton>& type) {
    type.Field("icon", &MuteButton::icon)
        .Field("soundOn", &MuteButton::soundOn)
        .Field("soundOff", &MuteButton::soundOff)
        .Op("Toggle", &MuteButton::Toggle);
}

void MuteButton::Update() {
    // The key can switch the sound too, so the icon follows the switch rather than the clicks.
    const AudioMgr* audio = AudioMgr::Instance();
    if (icon) icon->sprite = audio && audio->muted() ? soundOff : soundOn;
}

void MuteButton::Toggle() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->ToggleMute();
}
