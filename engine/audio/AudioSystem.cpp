#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioBackend.h"

namespace engine {

AudioSystem::AudioSystem(bool silent) : opened_(AudioBackend::Open(silent)) {}

AudioSystem::~AudioSystem() {
    if (opened_) AudioBackend::Close();
}

}  // namespace engine
