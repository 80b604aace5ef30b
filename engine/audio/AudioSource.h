#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/scene/TypeInfo.h"

namespace engine {

// Plays one clip at a time on its own mixer channel. Without an audio device a silent
// backend keeps the same state and timing, so isPlaying means the same everywhere.
class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource)
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;

    void Play();                   // from the start; cuts what the source was playing
    void PlayDelayed(float delay); // scaled seconds; a negative delay plays at once
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying() const;

    static void FindAll(std::vector<AudioSource*>& out);
};

}  // namespace engine
