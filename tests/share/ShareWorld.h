#pragma once
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/platform/Application.h"
#include "platform/bridge/RecordingBridge.h"
#include "tests/support/TempDir.h"

// A headless world that draws on demand, with its own data folder, the operating system and
// platform a test names, and a recording bridge in place of the platform's classes.
class ShareWorld {
  public:
    struct Setup {
        engine::RuntimePlatform platform = engine::RuntimePlatform::Android;
        std::string os = "Android OS 6.0.1 / API-23 (MMB29M)";
        std::optional<engine::SystemLanguage> language;
        bool recording = true;  // false: the desktop bridge
    };
    ShareWorld() : ShareWorld(Setup{}) {}
    explicit ShareWorld(const Setup& setup);
    ~ShareWorld();

    engine::Engine& engine() { return *engine_; }
    bridge::RecordingBridge& bridge() { return *bridge_; }
    const TempDir& dir() const { return dir_; }
    void Run(float seconds, float dt = 1.0f / 60.0f);
    void GiveFocusBack() { engine_->world().BroadcastFocus(true); }

  private:
    TempDir dir_;
    bridge::RecordingBridge* bridge_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
};
