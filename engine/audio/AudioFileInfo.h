#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Reads a sound file's playing time from its header alone, so clips have a length even where
// no audio device decodes them (headless runs, tests). Knows PCM WAV and Ogg Vorbis/Opus.
class AudioFileInfo {
  public:
    static std::optional<float> Length(std::string_view bytes, std::string& error);

  private:
    static std::optional<float> WavLength(std::string_view bytes, std::string& error);
    static std::optional<float> OggLength(std::string_view bytes, std::string& error);
};

}  // namespace engine
