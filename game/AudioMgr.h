#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeInfo.h"
#include "game/FoodType.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// The game's sounds: one looping music source and one source shared by every effect, so a
// new effect cuts off the one playing. Muting (preference "muted") silences both.
class AudioMgr : public engine::Component {
    ENGINE_COMPONENT(AudioMgr)
  public:
    engine::Ref<engine::AudioSource> audioSourceEffect;
    engine::Ref<engine::AudioSource> audioSourceBgm;
    std::shared_ptr<engine::AudioClip> bgm;
    std::vector<std::shared_ptr<engine::AudioClip>> eat;      // by FoodType
    std::vector<std::shared_ptr<engine::AudioClip>> moveErr;  // by FoodType
    std::shared_ptr<engine::AudioClip> swap;
    std::shared_ptr<engine::AudioClip> bossFull;
    std::shared_ptr<engine::AudioClip> eatFull;
    std::shared_ptr<engine::AudioClip> eatExp;

    // The latest created instance; reads null once it is gone.
    static AudioMgr* Instance() { return _inst().get(); }

    void Awake() override;

    void PlayBGM();
    void ResumeBGM();
    void PauseBGM();
    void PlayEat(FoodType foodType, float delay);
    void PlayMoveErr(FoodType foodType, float delay);
    void PlaySwap(float delay);
    void PlayBossFull();
    void PlayEatFull();
    void PlayEatExp();

    // Silences both sources (or lets them sound again) and remembers it between launches.
    void SetMuted(bool on);
    void ToggleMute() { SetMuted(!muted_); }
    bool muted() const { return muted_; }

  private:
    void PlayEffect(const std::shared_ptr<engine::AudioClip>& clip, float delay);
    void PlayEffectOf(const std::vector<std::shared_ptr<engine::AudioClip>>& clips, FoodType foodType,
                      float delay);

    void ApplyMute();

    static engine::Ref<AudioMgr>& _inst();
    bool muted_ = false;
};
