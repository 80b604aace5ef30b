/*
 * Builds a headless engine whose preferences and data live in a temporary folder, places objects
 * in it and advances it by fixed frames.
 */
#include "tests/screens/ScreensWorld.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "platform/Admanager.h"

ScreensWorld::ScreensWorld(engine::RuntimePlatform platform) {
    engine::EngineSettings settings;
    settings.application.platform = platform;
    settings.application.dataDir = dir_.path().string();
    settings.application.assetsDir = MUNCHLANE_SOURCE_DIR "/assets";
    settings.application.openUrlsForReal = false;
    settings.resourcesRoot = MUNCHLANE_SOURCE_DIR "/assets";
    settings.prefsFile = dir_.File("prefs.txt");
    // Capturing starts before the engine is created, so messages logged during its start are kept
    // too.
    engine::Debug::StartCapture();
    engine_ = std::make_unique<engine::Engine>(settings);
}

ScreensWorld::~ScreensWorld() {
    // The engine goes first, while the capture still runs and the temporary folder, a member,
    // still exists.
    engine_.reset();
    engine::Debug::StopCapture();
}

engine::GameObject* ScreensWorld::Place(const std::string& templatePath) {
    auto tmpl = engine::Resources::Load<engine::Template>(templatePath);
    if (!tmpl || !tmpl->root) return nullptr;
    return engine::Instantiate(*tmpl->root);
}

engine::GameObject* ScreensWorld::PlaceAdmanager() {
    engine::GameObject* object = engine::GameObject::Create("Admanager");
    object->AddComponent<Admanager>();
    return object;
}

void ScreensWorld::Run(float seconds, float dt) {
    // Rounded, not cut off: 0.1 / 0.02 may come out slightly below 5 in floating point, and
    // truncation would then lose a frame.
    const int frames = static_cast<int>(std::lround(seconds / dt));
    for (int i = 0; i < frames; ++i) engine_->Step(dt);
}
