#include "tests/screens/ScreensWorld.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "game/DataModel.h"
#include "orvoads/OrvoAdsMgr.h"
#include "platform/Admanager.h"

ScreensWorld::ScreensWorld(engine::RuntimePlatform platform) {
    engine::Resources::SetRoot(MUNCHLANE_SOURCE_DIR "/assets");
    savedAds_ = adnetwork::AdNetworkSettings::Current();
    engine::ApplicationSettings settings;
    settings.platform = platform;
    settings.dataDir = dir_.path().string();
    settings.openUrlsForReal = false;
    engine::Application::Configure(settings);
    engine::Application::ResetQuit();
    engine::PlayerPrefs::Open(dir_.File("prefs.txt"));
    DataModel::ResetInstance();
    OrvoAdsMgr& orvo = OrvoAdsMgr::Instance();
    orvo.CloseIcon();
    orvo.CloseInsert();
    orvo.CloseReward();
    engine::Time::Reset();
    engine::Time::SetTimeScale(1.0f);
    engine::Debug::StartCapture();
    engine_ = std::make_unique<engine::Engine>();
}

ScreensWorld::~ScreensWorld() {
    engine_.reset();
    engine::Debug::StopCapture();
    engine::Time::SetTimeScale(1.0f);
    adnetwork::AdNetworkSettings::Current() = savedAds_;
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
    const int frames = static_cast<int>(std::lround(seconds / dt));
    for (int i = 0; i < frames; ++i) engine_->Step(dt);
}
