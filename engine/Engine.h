#pragma once
#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

namespace engine {

// The steps of one frame, in the order the Engine runs them (kFrameSteps).
enum class FrameStep {
    Input,       // modules feed input; async results are handed over; holds take effect
    FixedTicks,  // zero or more, from accumulated scaled time (Starts due run first)
    Update,
    Scheduled,  // delayed calls and routines that came due
    LateUpdate,
    UiEvents,    // the pointer is routed to the UI (presses, drags, clicks)
    Render,      // the frame is drawn, then shown
    EndOfFrame,  // routines waiting for the end of the frame
    Destroys,    // pending destroys
    SceneLoads,  // a scene asked for during the frame replaces the loaded one
};

// The engine as the app and the tests hold it: the world, the scene manager and the modules
// that take part in the frame's steps.
class Engine {
  public:
    // The frame, in order. Modules take part where their hooks say (WorldModule); within a
    // step they run in the order they were added.
    static constexpr std::array kFrameSteps{
        FrameStep::Input,      FrameStep::FixedTicks, FrameStep::Update, FrameStep::Scheduled,
        FrameStep::LateUpdate, FrameStep::UiEvents,   FrameStep::Render, FrameStep::EndOfFrame,
        FrameStep::Destroys,   FrameStep::SceneLoads,
    };
    static const char* StepName(FrameStep step);

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    World& world() { return world_; }
    SceneManager& scenes() { return *scenes_; }

    WorldModule* AddModule(std::unique_ptr<WorldModule> module);
    template <class M, class... Args>
    M* Emplace(Args&&... args) {
        return static_cast<M*>(AddModule(std::make_unique<M>(std::forward<Args>(args)...)));
    }

    // Runs one frame that lasted realDeltaTime seconds of wall time: every step of kFrameSteps.
    void Step(float realDeltaTime);
    // The step running now (none between frames).
    std::optional<FrameStep> runningStep() const { return running_; }
    // Steps frames of dt until `seconds` of run time have passed or Quit was asked (a
    // suspended world still counts them).
    void RunFor(double seconds, float dt);

    glm::ivec2 screenSize() const { return screenSize_; }
    void SetScreenSize(glm::ivec2 size) { screenSize_ = size; }

    // A bot that plays the game (the game fills it in; --autoplay starts it).
    using AutoplayFactory = std::function<std::unique_ptr<WorldModule>()>;
    static void SetAutoplayFactory(AutoplayFactory factory);
    static const AutoplayFactory& autoplayFactory();

  private:
    void Run(FrameStep step);
    void ReadInput();

    World world_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<std::unique_ptr<WorldModule>> modules_;
    std::optional<FrameStep> running_;
    glm::ivec2 screenSize_{720, 1280};
};

// Screen size in pixels of the running engine (720x1280 when none runs).
glm::ivec2 ScreenSize();

}  // namespace engine
