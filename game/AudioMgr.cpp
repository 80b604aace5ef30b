/*
 * Sends each sound request to one of two audio sources by setting its clip and starting it.
 * Effects all end in PlayEffect, those for a food kind by way of PlayEffectOf, which picks the
 * clip by the kind's number. Awake publishes the instance through _inst and restores the stored
 * mute flag, and SetMuted changes flag, sources and preference together. Requests to a missing
 * source do nothing.
 */
#include "game/AudioMgr.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Services.h"
#include "engine/platform/PlayerPrefs.h"

// Handed out by reference, so that Awake can assign through it what Instance later reads.
engine::Ref<AudioMgr>& AudioMgr::_inst() {
    return engine::Services::ValueOf<AudioMgr, engine::Ref<AudioMgr>>();
}

ENGINE_REGISTER_COMPONENT(AudioMgr)

void AudioMgr::Describe(engine::TypeBuilder<AudioMgr>& type) {
    type.Required("audioSourceEffect", &AudioMgr::audioSourceEffect)
        .Required("audioSourceBgm", &AudioMgr::audioSourceBgm)
        .Field("bgm", &AudioMgr::bgm)
        .Field("eat", &AudioMgr::eat)
        .Field("moveErr", &AudioMgr::moveErr)
        .Field("swap", &AudioMgr::swap)
        .Field("bossFull", &AudioMgr::bossFull)
        .Field("eatFull", &AudioMgr::eatFull)
        .Field("eatExp", &AudioMgr::eatExp)
        .Op("PlayBGM", &AudioMgr::PlayBGM)
        .Op("ResumeBGM", &AudioMgr::ResumeBGM)
        .Op("PauseBGM", &AudioMgr::PauseBGM)
        .Op("PlayBossFull", &AudioMgr::PlayBossFull)
        .Op("PlayEatFull", &AudioMgr::PlayEatFull)
        .Op("PlayEatExp", &AudioMgr::PlayEatExp)
        .Op("ToggleMute", &AudioMgr::ToggleMute);
}

void AudioMgr::Awake() {
    _inst() = this;
    // Just a stored 1 mutes; a missing key or another number leaves the sound on.
    muted_ = engine::PlayerPrefs::GetInt("muted", 0) == 1;
    ApplyMute();
}

void AudioMgr::SetMuted(bool on) {
    muted_ = on;
    ApplyMute();
    engine::PlayerPrefs::SetInt("muted", on ? 1 : 0);
    engine::PlayerPrefs::Save();
    engine::Debug::Log(on ? "Sound off" : "Sound on");
}

void AudioMgr::ApplyMute() {
    for (const auto& source : {audioSourceEffect, audioSourceBgm})
        if (source) source->mute = muted_;
}

void AudioMgr::PlayBGM() {
    if (!audioSourceBgm) return;
    audioSourceBgm->clip = bgm;
    audioSourceBgm->Play();
}

void AudioMgr::ResumeBGM() {
    // The check keeps music that is already playing from being started again. The clip stays the
    // one PlayBGM set.
    if (audioSourceBgm && !audioSourceBgm->isPlaying()) audioSourceBgm->Play();
}

void AudioMgr::PauseBGM() {
    if (audioSourceBgm) audioSourceBgm->Pause();
}

void AudioMgr::PlayEffect(const std::shared_ptr<engine::AudioClip>& clip, float delay) {
    if (!audioSourceEffect) return;
    // The source holds one clip, so a request made while an earlier one still waits out its delay
    // replaces that clip.
    audioSourceEffect->clip = clip;
    audioSourceEffect->PlayDelayed(delay);
}

void AudioMgr::PlayEffectOf(const std::vector<std::shared_ptr<engine::AudioClip>>& clips, FoodType foodType,
                            float delay) {
    // A negative kind turns into a huge unsigned number, so the one comparison below covers both
    // ends. With three clips, 0 to 2 play and 3 is logged and dropped.
    const auto index = static_cast<size_t>(foodType);
    if (index >= clips.size()) {
        engine::Debug::LogWarning("AudioMgr: no sound for food kind " + std::to_string(index));
        return;
    }
    PlayEffect(clips[index], delay);
}

void AudioMgr::PlayEat(FoodType foodType, float delay) { PlayEffectOf(eat, foodType, delay); }

void AudioMgr::PlayMoveErr(FoodType foodType, float delay) { PlayEffectOf(moveErr, foodType, delay); }

void AudioMgr::PlaySwap(float delay) { PlayEffect(swap, delay); }

void AudioMgr::PlayBossFull() { PlayEffect(bossFull, -1.0f); }

void AudioMgr::PlayEatFull() { PlayEffect(eatFull, -1.0f); }

void AudioMgr::PlayEatExp() { PlayEffect(eatExp, -1.0f); }
