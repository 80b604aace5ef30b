#include "tests/share/ShareWorld.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/net/NetWorker.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Presentation.h"
#include "platform/share/NativeShareAndroid.h"

ShareWorld::ShareWorld(const Setup& setup) {
    engine::Resources::SetRoot(MUNCHLANE_SOURCE_DIR "/assets");
    engine::ApplicationSettings settings;
    settings.platform = setup.platform;
    settings.language = setup.language;
    settings.osDescription = setup.os;
    settings.dataDir = dir_.path().string();
    settings.openUrlsForReal = false;
    engine::Application::Configure(settings);
    NativeShareAndroid::default_sharetext.reset();
    if (setup.recording) {
        auto recording = std::make_unique<bridge::RecordingBridge>();
        bridge_ = recording.get();
        bridge::PlatformBridge::Install(std::move(recording));
    } else {
        bridge::PlatformBridge::Install(nullptr);
    }
    // The screenshot read back from disk arrives on the next frame, whatever the worker does.
    engine::NetWorker::SetLocalReadsOnTheNextFrame(true);
    engine::Debug::StartCapture();
    engine_ = std::make_unique<engine::Engine>();
    engine::ui::Presentation::Install(*engine_, true);
}

ShareWorld::~ShareWorld() {
    engine_.reset();
    engine::Debug::StopCapture();
    bridge::PlatformBridge::Install(nullptr);
    NativeShareAndroid::default_sharetext.reset();
    engine::NetWorker::SetLocalReadsOnTheNextFrame(false);
}

void ShareWorld::Run(float seconds, float dt) {
    const int frames = static_cast<int>(std::lround(seconds / dt));
    for (int i = 0; i < frames; ++i) engine_->Step(dt);
}
