#include "game/AudioMgr.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"

engine::Ref<AudioMgr> AudioMgr::_inst;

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
        .Op("PlayEatExp", &AudioMgr::PlayEatExp);
}

void AudioMgr::Awake() { _inst = this; }

void AudioMgr::PlayBGM() {
    if (!audioSourceBgm) return;
    audioSourceBgm->clip = bgm;
    audioSourceBgm->Play();
}

void AudioMgr::ResumeBGM() {
    if (audioSourceBgm && !audioSourceBgm->isPlaying()) audioSourceBgm->Play();
}

void AudioMgr::PauseBGM() {
    if (audioSourceBgm) audioSourceBgm->Pause();
}

void AudioMgr::PlayEffect(const std::shared_ptr<engine::AudioClip>& clip, float delay) {
    if (!audioSourceEffect) return;
    audioSourceEffect->clip = clip;
    audioSourceEffect->PlayDelayed(delay);
}

void AudioMgr::PlayEffectOf(const std::vector<std::shared_ptr<engine::AudioClip>>& clips, FoodType foodType,
                            float delay) {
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
