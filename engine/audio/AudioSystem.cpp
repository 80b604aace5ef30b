#include "engine/audio/AudioSystem.h"

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"

namespace engine {

AudioSystem::AudioSystem(bool silent) : opened_(AudioBackend::Open(silent)) {}

AudioSystem::~AudioSystem() {
    if (opened_) AudioBackend::Close();
}

void AudioSystem::OnSuspendChanged(bool suspended) {
    std::vector<AudioSource*> sources;
    AudioSource::FindAll(sources);
    int changed = 0;
    for (AudioSource* source : sources)
        if (source->HoldForSuspension(suspended)) ++changed;
    Debug::Log(std::string(suspended ? "Audio paused: " : "Audio resumed: ") + std::to_string(changed) +
               (changed == 1 ? " sound" : " sounds"));
}

}  // namespace engine
