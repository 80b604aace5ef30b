#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// A clip that is fed while it plays (a video's sound): interleaved 16-bit samples at the
// mixer's rate go in on one thread and come out on the mixer's. The buffer has a fixed
// capacity: what does not fit is dropped and the mixer hears silence when it runs dry, so
// neither side ever waits for the other and nothing grows. One writer, one reader.
class AudioStream final : public AudioClip {
  public:
    AudioStream(int sampleRate, int channels, float bufferSeconds);

    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Samples (not frames) waiting to be played.
    std::size_t available() const;

    // Appends what fits; returns the number of samples taken.
    std::size_t Write(const std::int16_t* samples, std::size_t count);
    // Fills out with the oldest samples and silence after them; returns the samples read.
    std::size_t Read(std::int16_t* out, std::size_t count);

  private:
    int sampleRate_, channels_;
    std::vector<std::int16_t> ring_;
    std::atomic<std::size_t> read_{0}, write_{0};  // running totals; index = total % size
};

}  // namespace engine
