#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeInfo.h"
#include "game/FoodType.h"

class EatFeedback;
class Food;
class GameMgr;
namespace engine {
class Animator;
class Sprite;
namespace ui {
class Image;
}
}  // namespace engine

// An animal beside the lane that eats one kind of food. A matching piece is eaten at once and
// scores a point when the eater returns to normal; a wrong one is refused and reported; the
// piece that fills it starts a burst after which the eaters trade sides.
class Eater : public engine::Component {
    ENGINE_COMPONENT(Eater)
  public:
    glm::vec3 LeftPosition{0.0f};
    glm::vec3 RightPosition{0.0f};
    FoodType type = FoodType::type1;
    std::function<void()> onFull;
    std::function<void()> onEatError;
    int score = 0;
    float eatingTime = 0.5f;
    engine::Ref<engine::ui::Image> uiProgress;
    // The bar fill in this animal's colour: the bars stay on their sides when the eaters
    // swap, so each eater brings its colour to the bar it takes over.
    std::shared_ptr<engine::Sprite> progressSprite;
    engine::Ref<GameMgr> gameMgr;
    // Shows the meals (flight, "+1", refusal); optional, set in the scene.
    engine::Ref<EatFeedback> feedback;

    // Pieces that fill an eater; assigned by the game manager when the scene starts.
    static int MAX_SCORE;

    void Awake() override;

    void Reset();
    bool CanEat(const Food* food) const;
    bool Eat(Food* food);
    bool IsFull() const { return score >= MAX_SCORE; }
    void AnimalToEating(Food* food);
    void AnimalToNomarl();
    void OnExp();
    void PlayExpAudio();
    void UpdateProgress();
    void SitLeft();
    void SitRight();
    void Swap();

  private:
    void Sit(const glm::vec3& position);
    void PlayState(const char* state);

    engine::Animator* animator_ = nullptr;
};
