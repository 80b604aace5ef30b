#pragma once
#include <string_view>

#include "engine/core/Parsed.h"

namespace engine {

// Reads a sound file's playing time from its header alone, so clips have a length even where
// no audio device decodes them (headless runs, tests). Knows PCM WAV and Ogg Vorbis/Opus.
class AudioFileInfo {
  public:
    static Parsed<float> Length(std::string_view bytes);

  private:
    static Parsed<float> WavLength(std::string_view bytes);
    static Parsed<float> OggLength(std::string_view bytes);
};

}  // namespace engine
