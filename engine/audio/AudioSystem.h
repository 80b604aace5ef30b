#pragma once
#include "engine/core/World.h"

namespace engine {

// Owns the audio device for as long as the engine runs: opens the mixer, or stays silent
// when told to (headless runs), under the dummy driver or where no device opens. Sources
// advance their own state on their frame updates, so a silent run keeps the same timing.
// The app installs it first thing: engine.Emplace<engine::AudioSystem>(headless).
// The device is found off the frame thread (see AudioBackend::Open) and taken up where a
// frame begins; sounds begun before that start sounding then.
class AudioSystem final : public WorldModule {
  public:
    explicit AudioSystem(bool silent = false);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    bool hasDevice() const;
    // Waits for the device asked for at construction (tests that need it at once).
    void WaitForDevice();

    void ReadInput() override;

    // Every sound falls silent while the world is suspended and goes on where it was when the
    // world resumes; sounds the game paused itself stay paused.
    void OnSuspendChanged(bool suspended) override;

  private:
    static void StartSoundsOnTheDevice();

    bool started_ = false;
};

}  // namespace engine
