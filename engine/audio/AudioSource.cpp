/*
 * Drives one mixer channel through a small state machine, while its own clock, not the mixer,
 * decides position and end. Play requests fix the clip and loop flag, then start at once or wait
 * for Update to reach the due time. The same transitions run without a device, with channel_ at
 * -1, so OnDeviceOpened can later attach a sound that is already under way.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioSource)

void AudioSource::Describe(TypeBuilder<AudioSource>& type) {
    type.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Op("Play", &AudioSource::Play)
        .Op("PlayDelayed", &AudioSource::PlayDelayed)
        .Op("Pause", &AudioSource::Pause)
        .Op("UnPause", &AudioSource::UnPause)
        .Op("Stop", &AudioSource::Stop);
}

AudioSource::~AudioSource() { AudioBackend::ReleaseChannel(channel_); }

void AudioSource::Play() { PlayDelayed(-1.0f); }

// A delay of zero or less skips the Waiting state. Stop comes first, so a missing clip still cuts
// the earlier sound.
void AudioSource::PlayDelayed(float delay) {
    Stop();
    if (!clip) {
        Debug::LogWarning("AudioSource on \"" + (gameObject() ? gameObject()->name : std::string()) +
                          "\": no clip to play");
        return;
    }
    playing_ = clip;
    looping_ = loop;
    if (delay > 0.0f) {
        state_ = State::Waiting;
        due_ = Time::time() + delay;
        return;
    }
    StartNow();
}

// The channel is acquired on the first start and kept until destruction. onMixer_ is set even when
// no channel was available; OnDeviceOpened relies on that to find sources that started without a
// device.
void AudioSource::StartNow() {
    if (channel_ < 0) channel_ = AudioBackend::AcquireChannel();
    state_ = State::Playing;
    resumedAt_ = Time::unscaledTime();
    playedBefore_ = 0.0;
    // Set before playing, so the sound does not begin at the channel's earlier volume.
    SyncVolume();
    AudioBackend::Play(channel_, *playing_, looping_);
    onMixer_ = true;
    heldBySuspension_ = false;
}

void AudioSource::Pause() {
    if (state_ == State::Playing) {
        // Must be read before state_ changes, since Elapsed returns the stored value once paused.
        playedBefore_ = Elapsed();
        AudioBackend::Pause(channel_);
        heldBySuspension_ = false;  // paused by the game now: a resume must not undo that
    } else if (state_ != State::Waiting) {
        return;
    }
    state_ = State::Paused;
}

void AudioSource::UnPause() {
    if (state_ != State::Paused) return;
    // The rest of the delay is dropped: pausing 1 second into a 3 second wait means UnPause starts
    // the clip immediately.
    if (!onMixer_) {  // paused while it still waited for its delay: start it now
        StartNow();
        return;
    }
    state_ = State::Playing;
    resumedAt_ = Time::unscaledTime();
    AudioBackend::Resume(channel_);
}

void AudioSource::Stop() {
    if (onMixer_) AudioBackend::Halt(channel_);
    onMixer_ = false;
    heldBySuspension_ = false;
    state_ = State::Stopped;
    playedBefore_ = 0.0;
    playing_.reset();
}

// Adds the time since the last start or resume to what was played before it: 2 seconds before a
// pause, resumed at 10, read at 11.5 gives 3.5.
double AudioSource::Elapsed() const {
    if (state_ == State::Paused) return playedBefore_;
    if (state_ != State::Playing) return 0.0;
    return playedBefore_ + (Time::unscaledTime() - resumedAt_);
}

bool AudioSource::isPlaying() const {
    if (state_ == State::Waiting) return true;
    if (state_ != State::Playing) return false;
    return looping_ || Elapsed() < playing_->length();
}

float AudioSource::time() const {
    if (state_ != State::Playing && state_ != State::Paused) return 0.0f;
    const double length = playing_->length();
    const double t = Elapsed();
    // Guards fmod against a zero length. For a 3 second clip at 7 elapsed seconds, the result is 1
    // when looping and 3 otherwise.
    if (length <= 0.0) return 0.0f;
    return static_cast<float>(looping_ ? std::fmod(t, length) : std::min(t, length));
}

bool AudioSource::HoldForSuspension(bool held) {
    if (held) {
        // Only a sounding clip is held, and a second hold returns false, so a later release
        // resumes just what the suspension silenced.
        if (heldBySuspension_ || state_ != State::Playing || !onMixer_ || !isPlaying()) return false;
        AudioBackend::Pause(channel_);
        heldBySuspension_ = true;
        return true;
    }
    if (!heldBySuspension_) return false;
    heldBySuspension_ = false;
    AudioBackend::Resume(channel_);
    return true;
}

void AudioSource::OnDeviceOpened() {
    // onMixer_ without a channel marks a start made while no device was open.
    if (!onMixer_ || channel_ >= 0) return;
    if (state_ == State::Playing && !isPlaying()) return;  // over already
    channel_ = AudioBackend::AcquireChannel();
    appliedVolume_ = -1.0f;
    SyncVolume();
    AudioBackend::Play(channel_, *playing_, looping_);
    // Play sets the channel running, so a paused or held source has to be paused again afterwards.
    if (state_ == State::Paused || heldBySuspension_) AudioBackend::Pause(channel_);
}

void AudioSource::FindAll(std::vector<AudioSource*>& out) {
    if (World* w = World::Current()) w->FindObjectsOfType<AudioSource>(out, true);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
    // The small tolerance keeps rounding in the summed time from delaying the start by a frame.
    if (state_ == State::Waiting && Time::time() >= due_ - 1e-9) StartNow();
    // The mixer ends a clip by itself; the state follows once its length has passed.
    if (state_ == State::Playing && !isPlaying()) Stop();
    SyncVolume();
}

void AudioSource::SyncVolume() {
    const float wanted = mute ? 0.0f : volume;
    // Without a channel appliedVolume_ stays unchanged, so the volume is still sent once a channel
    // exists.
    if (wanted == appliedVolume_ || channel_ < 0) return;
    AudioBackend::SetVolume(channel_, wanted);
    appliedVolume_ = wanted;
}

}  // namespace engine
