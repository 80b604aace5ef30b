#include "game/AutoPlayer.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Presentation.h"
#include "game/Eater.h"
#include "game/Food.h"
#include "game/GameMgr.h"

using engine::Input;

namespace {

// Where swipes start: the lower middle of the screen, clear of every button.
constexpr glm::vec2 kSwipeStart{0.5f, 0.3f};
constexpr float kSwipeLength = 0.15f;  // of the view width, well past the threshold
// A short wait before each click lets panels finish opening, as a person would.
constexpr double kClickDelay = 0.4;
// How often to look for a full-screen ad's close button (a name search over the scene).
constexpr double kAdCheckEvery = 0.25;

const bool kRegistered = [] {
    engine::Engine::SetAutoplayFactory([] { return std::make_unique<AutoPlayer>(); });
    return true;
}();

}  // namespace

void AutoPlayer::ReadInput() {
    (void)kRegistered;
    // Gestures span frames: each fed event becomes the state of the frame it was fed in.
    switch (step_) {
        case Step::Pressed:
            Input::FeedPointerMove(to_);
            step_ = Step::Swiped;
            return;
        case Step::Swiped:
        case Step::Clicked:
            Input::FeedPointerUp(step_ == Step::Swiped ? to_ : at_);
            step_ = Step::Idle;
            return;
        case Step::Idle: break;
    }

    engine::World* world = engine::World::Current();
    if (!world) return;
    if (!gm_) gm_ = world->FindObjectOfType<GameMgr>();
    if (!gm_) return;

    // A full-screen ad covers everything until it is closed.
    const double now = engine::Time::realtimeSinceStartup();
    if (now >= nextAdCheckAt_) {
        nextAdCheckAt_ = now + kAdCheckEvery;
        if (ClickFirstActive({"AdCloseButton"})) return;
    }
    if (gm_->run) {
        nextClickAt_ = now + kClickDelay;
        Swipe(*gm_);
        return;
    }
    if (now < nextClickAt_) return;
    ClickFirstActive({"ReplayButton", "PlayButton"});
}

bool AutoPlayer::ClickFirstActive(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        std::optional<glm::vec2> centre = engine::ui::Presentation::Locate(name);
        if (!centre) continue;
        at_ = *centre;
        Input::FeedPointerDown(at_);
        step_ = Step::Clicked;
        nextClickAt_ = engine::Time::realtimeSinceStartup() + kClickDelay;
        return true;
    }
    return false;
}

void AutoPlayer::Swipe(GameMgr& gm) {
    Food* food = gm.GetCanMoveFood();
    if (!food) return;
    const bool left = gm.eater[PosType::left]->type == food->type;
    const glm::vec2 screen(engine::ScreenSize());
    at_ = kSwipeStart * screen;
    to_ = at_ + glm::vec2((left ? -kSwipeLength : kSwipeLength) * screen.x, 0.0f);
    Input::FeedPointerDown(at_);
    step_ = Step::Pressed;
}
