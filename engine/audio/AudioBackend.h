#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// The one place that talks to the mixer. While no device is open (headless, the dummy
// driver, no sound card) every call is a no-op and clips carry only their length: audio
// sources keep their own state and timing, so the game sees the same thing either way.
class AudioBackend {
  public:
    // Starts opening the device on a thread of its own unless told to stay silent, so that
    // the first frame never waits for it; false when the backend stays silent. Until the
    // device is taken up clips keep their file's bytes and decode when they first play.
    static bool Open(bool silent);
    // Takes up the device once the opener is done (or logs, once, why there is none): true
    // in the call that made it usable. Never waits.
    static bool TakeUpDevice();
    // Waits for the opener, then as TakeUpDevice.
    static bool WaitForDevice();
    // Closes the device; one still being looked for is not waited for.
    static void Close();
    static bool isOpen();

    // Decodes a WAV or OGG file (bytes) into a clip; null with an error when unreadable.
    static std::shared_ptr<AudioClip> LoadClip(const std::string& bytes, std::string& error);
    static void FreeChunk(void* chunk);

    // Mixer channels, one per source; -1 while no device is open.
    static int AcquireChannel();
    static void ReleaseChannel(int channel);

    // A stream (AudioStream) plays for as long as the channel runs, fed by its writer.
    static void Play(int channel, AudioClip& clip, bool loop);
    static void Pause(int channel);
    static void Resume(int channel);
    static void Halt(int channel);
    static void SetVolume(int channel, float volume);

    // Sample rate and channel count that streams are fed at: the device's, or what a
    // device would most likely use while none is open.
    static void StreamFormat(int& sampleRate, int& channels);

  private:
    static bool Decode(AudioClip& clip, const std::string& bytes, std::string& error);
};

}  // namespace engine
