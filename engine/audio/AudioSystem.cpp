/*
 * Ties the audio backend's lifetime to a world module and passes device and suspend events on to
 * the audio sources. The constructor only asks for the device; whichever of WaitForDevice and
 * ReadInput learns that it has been taken up tells the sources.
 */
#include "engine/audio/AudioSystem.h"

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"

namespace engine {

AudioSystem::AudioSystem(bool silent) : started_(AudioBackend::Open(silent)) {}

AudioSystem::~AudioSystem() {
    // Close is called only if Open reported success.
    if (started_) AudioBackend::Close();
}

bool AudioSystem::hasDevice() const { return AudioBackend::isOpen(); }

void AudioSystem::WaitForDevice() {
    if (AudioBackend::WaitForDevice()) StartSoundsOnTheDevice();
}

void AudioSystem::ReadInput() {
    if (AudioBackend::TakeUpDevice()) StartSoundsOnTheDevice();
}

// Sources that began before there was a device get their chance to sound here.
void AudioSystem::StartSoundsOnTheDevice() {
    std::vector<AudioSource*> sources;
    AudioSource::FindAll(sources);
    for (AudioSource* source : sources) source->OnDeviceOpened();
}

void AudioSystem::OnSuspendChanged(bool suspended) {
    std::vector<AudioSource*> sources;
    AudioSource::FindAll(sources);
    // Counts only the sources that report a change, so the log line leaves out the others.
    int changed = 0;
    for (AudioSource* source : sources)
        if (source->HoldForSuspension(suspended)) ++changed;
    Debug::Log(std::string(suspended ? "Audio paused: " : "Audio resumed: ") + std::to_string(changed) +
               (changed == 1 ? " sound" : " sounds"));
}

}  // namespace engine
