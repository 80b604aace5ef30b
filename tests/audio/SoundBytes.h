#pragma once
#include <cstdint>
#include <string>

// Tiny sound files written byte by byte, so tests know their exact length.
namespace sound_bytes {

// PCM WAV of `frames` frames of a quiet square wave; oddChunk puts a padded odd-sized chunk
// before the data, as some tools write.
std::string Wav(uint32_t rate, uint16_t channels, uint16_t bits, uint32_t frames, bool oddChunk = false);

// The header pages of an Ogg stream: a first page with a Vorbis (or Opus) identification
// packet and a last page ending at granule `samples`. Enough to read a length, not to decode.
std::string OggVorbis(uint32_t rate, uint64_t samples);
std::string OggOpus(uint16_t preSkip, uint64_t samples);

}  // namespace sound_bytes
