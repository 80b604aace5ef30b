#include "engine/Engine.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/net/NetWorker.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Resources.h"
#include "engine/video/VideoPlayer.h"

namespace engine {
namespace {

// Filled in once while the program starts (the game's bot), the same for every Engine.
Engine::AutoplayFactory& Factory() {
    static Engine::AutoplayFactory f;
    return f;
}

Engine*& CurrentEngine() { return Services::CurrentOf<Engine>(); }

}  // namespace

Engine::Engine(EngineSettings settings) : screenSize_(settings.screenSize) {
    CurrentEngine() = this;
    Application::Configure(settings.application);
    Resources::SetRoot(settings.resourcesRoot.empty() ? Application::streamingAssetsPath()
                                                      : settings.resourcesRoot);
    if (!settings.prefsFile.empty()) PlayerPrefs::Open(settings.prefsFile);
    scenes_ = std::make_unique<SceneManager>(world_);
    world_.SetSuspendListener([this](bool suspended) {
        for (auto& m : modules_) m->OnSuspendChanged(suspended);
        // A touch that lasts over the end of a suspension is not the game's: half a gesture
        // made on a full-screen ad must not throw a piece once it has gone.
        if (!suspended) Input::EndContact();
    });
}

Engine::~Engine() {
    world_.DestroyRootsNow(false);
    world_.SetSuspendListener(nullptr);
    modules_.clear();
    scenes_.reset();
    // The run state goes while this Engine is still current, the newest first.
    services_.Clear();
}

Engine* Engine::Current() { return CurrentEngine(); }

const char* Engine::StepName(FrameStep step) {
    switch (step) {
        case FrameStep::Input:
            return "input";
        case FrameStep::FixedTicks:
            return "fixed-tick";
        case FrameStep::Update:
            return "update";
        case FrameStep::Scheduled:
            return "delayed-call and routine";
        case FrameStep::LateUpdate:
            return "late-update";
        case FrameStep::UiEvents:
            return "UI-event";
        case FrameStep::Render:
            return "render";
        case FrameStep::EndOfFrame:
            return "end-of-frame";
        case FrameStep::Destroys:
            return "destroy";
        case FrameStep::SceneLoads:
            return "scene-load";
    }
    return "?";
}

WorldModule* Engine::AddModule(std::unique_ptr<WorldModule> module) {
    modules_.push_back(std::move(module));
    return modules_.back().get();
}

void Engine::Step(float realDeltaTime) {
    world_.StartFrame(realDeltaTime);
    for (FrameStep step : kFrameSteps) {
        running_ = step;
        scenes_->SetRunningStep(StepName(step));
        Run(step);
    }
    running_.reset();
    scenes_->SetRunningStep(nullptr);
}

void Engine::Run(FrameStep step) {
    switch (step) {
        case FrameStep::Input:
            ReadInput();
            break;
        case FrameStep::FixedTicks:
            world_.RunFixedTicks();
            break;
        case FrameStep::Update:
            world_.RunUpdates();
            break;
        case FrameStep::Scheduled:
            world_.RunScheduled();
            break;
        case FrameStep::LateUpdate:
            world_.RunLateUpdates();
            break;
        case FrameStep::UiEvents:
            for (auto& m : modules_) m->HandleUiEvents();
            break;
        case FrameStep::Render:
            for (auto& m : modules_) m->Render();
            for (auto& m : modules_) m->Present();
            break;
        case FrameStep::EndOfFrame:
            world_.RunEndOfFrame();
            break;
        case FrameStep::Destroys:
            world_.FlushDestroys();
            break;
        case FrameStep::SceneLoads:
            scenes_->LoadPending();
            break;
    }
}

// Modules feed input (window events, scripts, the bot) before it becomes this frame's state;
// finished background loads, transfers and video frames are handed over with it. A hold
// asked for until here begins with this frame.
void Engine::ReadInput() {
    for (auto& m : modules_) m->ReadInput();
    Resources::Poll();
    NetWorker::Poll();
    VideoPlayer::HandOverAll();
    Input::BeginFrame();
    world_.TakeGameTime();
}

void Engine::RunFor(double seconds, float dt) {
    const double end = Time::realtimeSinceStartup() + seconds - 1e-9;
    while (Time::realtimeSinceStartup() < end && !Application::quitRequested()) Step(dt);
}

void Engine::SetAutoplayFactory(AutoplayFactory factory) { Factory() = std::move(factory); }
const Engine::AutoplayFactory& Engine::autoplayFactory() { return Factory(); }

glm::ivec2 ScreenSize() {
    const Engine* e = Engine::Current();
    return e ? e->screenSize() : glm::ivec2(720, 1280);
}

}  // namespace engine
