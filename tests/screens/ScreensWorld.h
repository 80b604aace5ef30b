#pragma once
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "platform/adnetwork/AdNetworkSettings.h"
#include "tests/support/TempDir.h"

// A headless world over the real assets (and their sample ads) with its own preference file
// and data folder.
class ScreensWorld {
  public:
    explicit ScreensWorld(engine::RuntimePlatform platform = engine::RuntimePlatform::Android);
    ~ScreensWorld();

    engine::Engine& engine() { return *engine_; }
    // A copy of a template under assets/ in the world, as a root.
    engine::GameObject* Place(const std::string& templatePath);
    // An object carrying an Admanager, the way a scene places it.
    engine::GameObject* PlaceAdmanager();
    // Frames of a fixed length until `seconds` have passed.
    void Run(float seconds, float dt = 0.02f);

    adnetwork::AdNetworkSettings& ads() { return adnetwork::AdNetworkSettings::Current(); }

  private:
    TempDir dir_;
    std::unique_ptr<engine::Engine> engine_;
};
