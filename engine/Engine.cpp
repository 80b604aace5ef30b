#include "engine/Engine.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/net/NetWorker.h"
#include "engine/platform/Application.h"
#include "engine/scene/Resources.h"
#include "engine/video/VideoPlayer.h"

namespace engine {
namespace {

Engine* g_engine = nullptr;
}  // namespace

namespace detail {

// First thing each frame: finished background loads, transfers and video frames are handed
// over, then the input fed since the last frame becomes this frame's state.
class FrameStartModule final : public WorldModule {
public:
    void BeginFrame() override {
        Resources::Poll();
        NetWorker::Poll();
        VideoPlayer::HandOverAll();
        Input::BeginFrame();
    }
    // A touch that lasts over the end of a suspension is not the game's: half a gesture made
    // on a full-screen ad must not throw a piece once it has gone.
    void OnSuspendChanged(bool suspended) override {
        if (!suspended) Input::EndContact();
    }
};

}  // namespace detail

namespace {
Engine::AutoplayFactory& Factory() {
    static Engine::AutoplayFactory f;
    return f;
}

}  // namespace

Engine::Engine() {
    g_engine = this;
    Input::Reset();
    Application::ResetQuit();
    scenes_ = std::make_unique<SceneManager>(world_);
    frameStart_ = std::make_unique<detail::FrameStartModule>();
    world_.RemoveModule(scenes_.get());
    world_.AddModule(frameStart_.get());
    world_.AddModule(scenes_.get());
}

Engine::~Engine() {
    world_.DestroyRootsNow(false);
    for (auto& m : modules_) world_.RemoveModule(m.get());
    modules_.clear();
    world_.RemoveModule(frameStart_.get());
    scenes_.reset();
    if (g_engine == this) g_engine = nullptr;
}

Engine* Engine::Current() { return g_engine; }

WorldModule* Engine::AddModule(std::unique_ptr<WorldModule> module) {
    WorldModule* raw = module.get();
    modules_.push_back(std::move(module));
    // Modules feed input before the frame-start step turns it into this frame's state; the
    // scene manager stays last, after every module's end-of-frame work.
    world_.RemoveModule(frameStart_.get());
    world_.RemoveModule(scenes_.get());
    world_.AddModule(raw);
    world_.AddModule(frameStart_.get());
    world_.AddModule(scenes_.get());
    return raw;
}

void Engine::RunFor(double seconds, float dt) {
    const double end = Time::realtimeSinceStartup() + seconds - 1e-9;
    while (Time::realtimeSinceStartup() < end && !Application::quitRequested()) Step(dt);
}

void Engine::SetAutoplayFactory(AutoplayFactory factory) { Factory() = std::move(factory); }
const Engine::AutoplayFactory& Engine::autoplayFactory() { return Factory(); }

glm::ivec2 ScreenSize() { return g_engine ? g_engine->screenSize() : glm::ivec2(720, 1280); }

}  // namespace engine
