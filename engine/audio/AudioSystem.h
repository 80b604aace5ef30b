#pragma once
#include "engine/core/World.h"

namespace engine {

// Owns the audio device for as long as the engine runs: opens the mixer, or stays silent
// when told to (headless runs), under the dummy driver or where no device opens. Sources
// advance their own state on their frame updates, so a silent run keeps the same timing.
// The app installs it first thing: engine.Emplace<engine::AudioSystem>(headless).
class AudioSystem final : public WorldModule {
  public:
    explicit AudioSystem(bool silent = false);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    bool hasDevice() const { return opened_; }

    // Every sound falls silent while the world is suspended and goes on where it was when the
    // world resumes; sounds the game paused itself stay paused.
    void OnSuspendChanged(bool suspended) override;

  private:
    bool opened_ = false;
};

}  // namespace engine
