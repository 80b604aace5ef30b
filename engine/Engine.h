#pragma once
#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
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

// What an Engine is told when it is made: what exists before it (the command line, the
// folders) and must hold from its first step.
struct EngineSettings {
    ApplicationSettings application;
    std::string resourcesRoot;  // where Resources reads; empty: the application's assets folder
    // The preference file, read now; empty: prefs.txt in the data folder, read on first use.
    std::string prefsFile;
    glm::ivec2 screenSize{720, 1280};
};

// The engine as the app and the tests hold it: the world, the scene manager, the modules
// that take part in the frame's steps, and the one owner of the run's state. Everything the
// static front doors reach (Time, Input, Resources, PlayerPrefs, the enabled lists, the text
// cache, the game's singletons, ...) lives in its services, made on first use: a new Engine
// starts from nothing, and destroying it releases all of it, the newest first. The Engine
// made last is current until it goes; the one before it is current again after.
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

    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    World& world() { return world_; }
    Services& services() { return services_; }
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

    // Made first and gone last: every other member may reach the run state.
    Services services_;
    Services::Scope current_{services_};
    World world_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<std::unique_ptr<WorldModule>> modules_;
    std::optional<FrameStep> running_;
    glm::ivec2 screenSize_;
};

// Screen size in pixels of the running engine (720x1280 when none runs).
glm::ivec2 ScreenSize();

}  // namespace engine
