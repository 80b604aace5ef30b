#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/scene/TypeInfo.h"

namespace engine {

// Plays one clip at a time on its own mixer channel. Without an audio device a silent
// backend keeps the same state and timing, so isPlaying means the same everywhere.
//
// Timing rules:
// - A playing clip runs in real (unscaled) time, like a mixer does: a paused game (time
//   scale 0) does not pause its sounds; Pause does.
// - PlayDelayed waits in scaled time, so the wait stands still at time scale 0. The source
//   counts as playing while it waits.
// - A clip that does not loop stops playing once its length has passed.
// - Play starts the clip from the start and cuts whatever the source was playing, also after
//   a Pause; UnPause goes on from where Pause stopped.
// - Disabling the source (or deactivating its object) stops it; enabling it plays the clip
//   again when playOnAwake is set. volume and mute may be changed at any time; loop counts
//   as it was when the clip started.
class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource)
  public:
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;

    void Play();                    // from the start; cuts what the source was playing
    void PlayDelayed(float delay);  // scaled seconds; a negative delay plays at once
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying() const;
    // Seconds into the clip (within the loop for a looping clip); 0 while stopped or waiting.
    float time() const;

    // The world's suspension: a sounding clip falls silent while the game is held and goes on
    // from the same place afterwards. The source's own state stays as it is (its clock,
    // unscaled time, stands still meanwhile). True when this call silenced or resumed a sound.
    bool HoldForSuspension(bool held);

    // The device came up after this source began playing (it opens off the first frame's
    // path): its clip starts sounding now, from the start, paused if the source is paused.
    void OnDeviceOpened();

    // Appends every source of the current world, also those of inactive objects.
    static void FindAll(std::vector<AudioSource*>& out);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    enum class State { Stopped, Waiting, Playing, Paused };

    void StartNow();
    double Elapsed() const;
    void SyncVolume();

    State state_ = State::Stopped;
    std::shared_ptr<AudioClip> playing_;  // the clip on the channel, whatever `clip` holds now
    double due_ = 0.0;                    // scaled time at which a delayed play starts
    double resumedAt_ = 0.0;              // unscaled time at which playback last (re)started
    double playedBefore_ = 0.0;           // seconds played before the last pause
    bool looping_ = false;                // loop as it was when the clip started
    bool onMixer_ = false;                // the channel holds the clip (paused or not)
    bool heldBySuspension_ = false;       // the channel was paused for a world suspension
    int channel_ = -1;
    float appliedVolume_ = -1.0f;
};

}  // namespace engine
