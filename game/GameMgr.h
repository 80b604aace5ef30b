#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeInfo.h"
#include "game/FoodType.h"
#include "game/PosType.h"

class Food;
class Eater;
class Boss;
class Player;
class PanelMain;
class PanelGaming;
class PanelGameOver;
namespace engine {
class Animator;
namespace ui {
class Image;
}
}  // namespace engine

// Runs a game: wires the gameplay parts when the scene starts, owns the lane (spawning,
// moving, pooling and feeding pieces), turns swipes into throws, runs the first-play throw
// guide, raises the speed, and switches between menu, play, pause menu and game over.
class GameMgr : public engine::Component {
    ENGINE_COMPONENT(GameMgr)
  public:
    // Scene configuration.
    engine::Ref<engine::GameObject> pausemenu;
    engine::Ref<engine::GameObject> mymainmenu;
    engine::Ref<engine::GameObject> mygameplay;
    engine::Ref<PanelMain> panelMain;
    engine::Ref<PanelGaming> panelGaming;
    engine::Ref<PanelGameOver> panelGameOver;
    engine::Ref<Player> player;
    engine::Ref<Boss> boss;
    engine::Ref<Eater> leftEater;
    engine::Ref<Eater> rightEater;
    engine::Ref<Food> food1;
    engine::Ref<Food> food2;
    engine::Ref<engine::Transform> foodNode;
    float InitSpeed = 1.0f;
    engine::Ref<engine::ui::Image> uiProgressLeft;
    engine::Ref<engine::ui::Image> uiProgressRight;
    std::vector<engine::Ref<engine::GameObject>> hideOnUserGuid;
    std::vector<engine::Ref<engine::GameObject>> gamingObj;
    std::vector<engine::Ref<engine::GameObject>> stopObj;
    engine::Ref<engine::GameObject> HandGuid;
    float FoodStubDst = 1.0f;

    // Run-time state.
    float speed = 0.0f;
    bool run = false;
    bool pause = false;
    double startTime = 0.0;
    float moveLenStub = 0.0f;
    bool needHandLeft = true;
    std::map<FoodType, Food*> foodTemplete;
    std::map<PosType, Eater*> eater;
    // Pieces are never destroyed while the scene lives, so plain pointers are safe here.
    std::vector<Food*> showingFood;
    std::map<FoodType, std::vector<Food*>> cacheFood;

    void Start() override;
    void FixedUpdate() override;

    void StartGame();
    void Reset();
    void ContinueGame();
    void OnGameOver(float t);
    void ShowGameOver();
    void OnMoveLeft();
    void OnMoveRight();
    void ShowFood(FoodType foodType);
    void BackFood(Food* food);
    void BeEatingFood(Food* food);
    void OnFoodMoveFinish(Food* food);
    Food* GetCanMoveFood() const;
    void UpdateUserGuide();
    void UpdateEatFood();
    void UpdateShowingFood(float dt);
    bool NeedShowNextFood() const;
    FoodType GetNextFoodType() const;
    void ClearShowingFood();
    void OnEaterFull();
    void SwapEater();
    void OnEaterErr();
    void OnBossFull();
    void OnUserGuideFinish();
    void Pause();
    void Resume();
    void EXPEater(FoodType foodType);
    void EXPBoss();
    void mypause();
    void mymenu();
    // The back key (Escape, Android back): pause menu open/close, game over to the menu.
    void Back();

  private:
    // A swipe to one side (both directions share the guide and pause rules).
    void Throw(PosType side);
    // Clock milliseconds, or the run's fixed seed with this reset's number.
    void SeedRandom();
    engine::Animator* introGuide_ = nullptr;
};
