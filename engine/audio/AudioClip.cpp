#include "engine/audio/AudioClip.h"

#include <typeindex>

#include "engine/audio/AudioBackend.h"
#include "engine/scene/Resources.h"

namespace engine {

AudioClip::~AudioClip() { AudioBackend::FreeChunk(chunk_); }

namespace {

[[maybe_unused]] const bool kClipLoader = [] {
    Resources::RegisterLoader(
        typeid(AudioClip), {{".ogg", ".wav"}, [](const std::string&, std::string bytes, std::string& error) {
                                return std::shared_ptr<Asset>(AudioBackend::LoadClip(bytes, error));
                            }});
    return true;
}();

}  // namespace
}  // namespace engine
