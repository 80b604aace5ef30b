/*
 * Runs the real scenes without a window on a fixed 1/60 s clock. The constructor sets up a
 * reachable network, log capture, local reads that arrive on the next frame, headless presentation
 * and the scene list. Run and RunUntil both go through Frame, which gives pending transfers real
 * time before it steps the engine.
 */
#include "tests/startup/StartupWorld.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/net/NetWorker.h"
#include "engine/net/Reachability.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Presentation.h"
#include "ui/MainMenu.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;
}

StartupWorld::StartupWorld(engine::RuntimePlatform platform) {
    engine::EngineSettings settings;
    settings.application.platform = platform;
    settings.application.dataDir = dir_.path().string();
    settings.application.openUrlsForReal = false;
    settings.application.reachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    settings.resourcesRoot = MUNCHLANE_SOURCE_DIR "/assets";
    engine::Debug::StartCapture();
    engine_ = std::make_unique<engine::Engine>(settings);
    engine::NetWorker::SetLocalReadsOnTheNextFrame(true);
    engine::ui::Presentation::Install(*engine_, true);
    engine_->scenes().LoadSceneList();
}

StartupWorld::~StartupWorld() {
    // Destroyed while capture is still on, so shutdown messages are recorded too.
    engine_.reset();
    engine::Debug::StopCapture();
}

bool StartupWorld::Load(const std::string& scene) { return engine_->scenes().LoadSceneNow(scene); }

void StartupWorld::Frame() {
    // Transfers take real time while the clock here is simulated; without this wait, of at most 20
    // ms, simulated seconds could rush past before an answer arrives.
    if (engine::NetWorker::pending() > 0) engine::NetWorker::WaitForResults(std::chrono::milliseconds(20));
    engine_->Step(kFrame);
}

void StartupWorld::Run(float seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) Frame();
}

bool StartupWorld::RunUntil(const std::function<bool()>& done) {
    // Measured in real time, so a condition that never holds ends the loop however fast frames
    // run. A condition that already holds costs no frame.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Frame();
    }
    return true;
}

std::string StartupWorld::ActiveScene() const { return engine::SceneManager::GetActiveScene().name; }

void StartupWorld::SetOnline(bool online) {
    engine::Reachability::Force(online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                       : engine::NetworkReachability::NotReachable);
}
