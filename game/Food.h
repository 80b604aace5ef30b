#pragma once
#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeInfo.h"
#include "game/FoodType.h"
#include "game/PosType.h"

class GameMgr;

// One piece on the lane: shown at the bottom, rises by what the game manager gives it each
// tick, shrinks as it rises, can be thrown sideways inside the throw window and reports once
// when it reaches the top. Pooled by the game manager, never destroyed.
class Food : public engine::Component {
    ENGINE_COMPONENT(Food)
public:
    FoodType type = FoodType::type1;
    PosType pos = PosType::nil;
    engine::Ref<GameMgr> gameMgr;
    std::function<void(Food*)> onMoveFinish;
    bool needRemove = false;

    // Shared by every piece; the game manager assigns them when the scene starts.
    static glm::vec3 startPoistion;
    static float MaxMove;
    static float CanMoveMin;
    static float CanMoveMax;
    static constexpr float kThrowDistance = 0.7f;

    void Show();
    void InitPositioon();
    void UpdateMove(float dst);
    bool CanMove() const;
    bool CanEat() const { return pos != PosType::nil; }
    void MoveLeft();
    void MoveRight();
    void Back();
    void BeEating();

private:
    void Throw(PosType side, float dx);
};
