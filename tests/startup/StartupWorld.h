#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/platform/Application.h"
#include "tests/support/TempDir.h"

// The real scenes, headless, with their own data folder and forced reachability; frames step
// a fixed clock and wait for the network worker when a transfer is out.
class StartupWorld {
  public:
    explicit StartupWorld(engine::RuntimePlatform platform = engine::RuntimePlatform::Desktop);
    ~StartupWorld();

    engine::Engine& engine() { return *engine_; }
    bool Load(const std::string& scene);
    void Run(float seconds);
    // Frames until `done` holds, or ten seconds of wall time passed; true when it held.
    bool RunUntil(const std::function<bool()>& done);
    std::string ActiveScene() const;
    void SetOnline(bool online);

  private:
    void Frame();
    TempDir dir_;
    std::unique_ptr<engine::Engine> engine_;
};
