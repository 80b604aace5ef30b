/*
 * Registers the loader that passes .ogg and .wav bytes to AudioBackend, and gives a clip's chunk
 * back on destruction.
 */
#include "engine/audio/AudioClip.h"

#include <typeindex>

#include "engine/audio/AudioBackend.h"
#include "engine/scene/Resources.h"

namespace engine {

// The chunk may be null here; FreeChunk ignores that.
AudioClip::~AudioClip() { AudioBackend::FreeChunk(chunk_); }

namespace {

[[maybe_unused]] const bool kClipLoader = [] {
    Resources::RegisterLoader(
        typeid(AudioClip),
        {{".ogg", ".wav"}, [](const std::string&, std::string bytes) -> Parsed<std::shared_ptr<Asset>> {
             return AudioBackend::LoadClip(bytes);
         }});
    return true;
}();

}  // namespace
}  // namespace engine
