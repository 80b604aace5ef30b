/*
 * Passes samples from one writing thread to one reading thread through a fixed ring, without
 * locks. Write and Read each advance only their own running total and look at the other's to learn
 * how much room or data there is.
 */
#include "engine/audio/AudioStream.h"

#include <algorithm>
#include <cstring>

namespace engine {

// The ring is sized from the clamped members, which are declared before it. 48000 Hz, 2 channels
// and 0.5 s give 24000 * 2 = 48000 samples; the minimum of one frame keeps the modulo from
// dividing by zero.
AudioStream::AudioStream(int sampleRate, int channels, float bufferSeconds)
    : sampleRate_(sampleRate > 0 ? sampleRate : 44100),
      channels_(channels > 0 ? channels : 1),
      ring_(static_cast<std::size_t>(std::max(1.0f, sampleRate_ * bufferSeconds)) * channels_) {}

std::size_t AudioStream::available() const {
    return write_.load(std::memory_order_acquire) - read_.load(std::memory_order_acquire);
}

std::size_t AudioStream::Write(const std::int16_t* samples, std::size_t count) {
    const std::size_t w = write_.load(std::memory_order_relaxed);
    // Pairs with the release in Read: space counts as free only once its samples have been copied
    // out.
    const std::size_t used = w - read_.load(std::memory_order_acquire);
    const std::size_t n = std::min(count, ring_.size() - used);
    const std::size_t at = w % ring_.size();
    // The copy may wrap: with size 8, w = 14 and n = 4, two samples go to index 6 and two to the
    // start.
    const std::size_t first = std::min(n, ring_.size() - at);
    std::memcpy(ring_.data() + at, samples, first * sizeof(std::int16_t));
    std::memcpy(ring_.data(), samples + first, (n - first) * sizeof(std::int16_t));
    // Stored after the copies, so the reader never sees a total that covers unwritten samples.
    write_.store(w + n, std::memory_order_release);
    return n;
}

std::size_t AudioStream::Read(std::int16_t* out, std::size_t count) {
    const std::size_t r = read_.load(std::memory_order_relaxed);
    const std::size_t n = std::min(count, write_.load(std::memory_order_acquire) - r);
    const std::size_t at = r % ring_.size();
    const std::size_t first = std::min(n, ring_.size() - at);
    std::memcpy(out, ring_.data() + at, first * sizeof(std::int16_t));
    std::memcpy(out + first, ring_.data(), (n - first) * sizeof(std::int16_t));
    // An underrun still fills the whole request, but read_ moves on by the n real samples alone.
    std::memset(out + n, 0, (count - n) * sizeof(std::int16_t));
    read_.store(r + n, std::memory_order_release);
    return n;
}

}  // namespace engine
