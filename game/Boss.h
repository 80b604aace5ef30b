#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeInfo.h"

class Food;
class GameMgr;
namespace engine {
class Animator;
class Sprite;
class SpriteRenderer;
namespace ui {
class Image;
}
}  // namespace engine

// Sits at the top of the lane and takes every piece nobody threw; the piece that fills it
// stops the game and starts its burst, after which it reports that it is full.
class Boss : public engine::Component {
    ENGINE_COMPONENT(Boss)
  public:
    std::function<void()> onBossFull;
    int score = 0;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    std::shared_ptr<engine::Sprite> nomarl;
    std::shared_ptr<engine::Sprite> eating;
    engine::Ref<engine::ui::Image> uiProgress;
    engine::Ref<GameMgr> gameMgr;

    // Missed pieces that fill the boss; assigned by the game manager when the scene starts.
    static int MAX_SCORE;

    void Awake() override;

    void Eat(Food* food);
    void AnimalToEating(Food* food);
    void AnimalToNomarl();
    void Reset();
    // Ends a burst and whatever it still has pending: normal look and size, no full notice.
    void StopBurst();
    void UpdateProgress();
    void Exp();
    void BossFullNotice();
    void PlayExpAudio();

    engine::Animator* animator() const { return animator_; }

  private:
    void ShowSprite(const std::shared_ptr<engine::Sprite>& sprite);

    engine::Animator* animator_ = nullptr;
};
