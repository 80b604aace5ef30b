/*
 * Builds an engine on a temporary data folder, with log capture, optional recording bridge and
 * headless presentation, then steps it by fixed frames.
 */
#include "tests/share/ShareWorld.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/net/NetWorker.h"
#include "engine/ui/Presentation.h"
#include "platform/share/NativeShareAndroid.h"

ShareWorld::ShareWorld(const Setup& setup) {
    engine::EngineSettings settings;
    settings.application.platform = setup.platform;
    settings.application.language = setup.language;
    settings.application.osDescription = setup.os;
    settings.application.dataDir = dir_.path().string();
    settings.application.openUrlsForReal = false;
    settings.resourcesRoot = MUNCHLANE_SOURCE_DIR "/assets";
    engine::Debug::StartCapture();
    engine_ = std::make_unique<engine::Engine>(settings);
    if (setup.recording) {
        auto recording = std::make_unique<bridge::RecordingBridge>();
        // The pointer is taken before the move hands over ownership. Without recording it stays
        // null, and bridge() must not be called.
        bridge_ = recording.get();
        bridge::PlatformBridge::Install(std::move(recording));
    }
    // The screenshot read back from disk arrives on the next frame, whatever the worker does.
    engine::NetWorker::SetLocalReadsOnTheNextFrame(true);
    engine::ui::Presentation::Install(*engine_, true);
}

ShareWorld::~ShareWorld() {
    // The engine goes first, so messages from its shutdown are still captured.
    engine_.reset();
    engine::Debug::StopCapture();
}

void ShareWorld::Run(float seconds, float dt) {
    // Rounding keeps a quotient just under a whole number from losing a frame: 0.05 s gives 3.
    const int frames = static_cast<int>(std::lround(seconds / dt));
    for (int i = 0; i < frames; ++i) engine_->Step(dt);
}
