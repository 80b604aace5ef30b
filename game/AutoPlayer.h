#pragma once
#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"

class GameMgr;

// The --autoplay bot: presses play, throws every movable piece to the eater of its kind with
// the same pointer gestures a player makes, closes full-screen ads and presses replay on the
// game-over panel, so that long headless runs play real games.
class AutoPlayer final : public engine::WorldModule {
public:
    void ReadInput() override;

private:
    enum class Step { Idle, Pressed, Swiped, Clicked };

    bool ClickFirstActive(std::initializer_list<const char*> names);
    void Swipe(GameMgr& gm);

    engine::Ref<GameMgr> gm_;
    Step step_ = Step::Idle;
    glm::vec2 at_{0.0f};
    glm::vec2 to_{0.0f};
    double nextClickAt_ = 0.0;
    double nextAdCheckAt_ = 0.0;
};
