#include "engine/audio/AudioFileInfo.h"

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

uint32_t U16(std::string_view b, size_t at) {
    return static_cast<uint8_t>(b[at]) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8;
}
uint32_t U32(std::string_view b, size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }
uint64_t U64(std::string_view b, size_t at) {
    return U32(b, at) | static_cast<uint64_t>(U32(b, at + 4)) << 32;
}

constexpr size_t kOggHeader = 27;  // fixed part of an Ogg page header, before the segment table

// True when an Ogg page header starts at `at` and its segment table fits.
bool OggPageAt(std::string_view b, size_t at) {
    return at + kOggHeader <= b.size() && b.compare(at, 4, "OggS") == 0 &&
           at + kOggHeader + static_cast<uint8_t>(b[at + 26]) <= b.size();
}

}  // namespace

Parsed<float> AudioFileInfo::Length(std::string_view bytes) {
    if (bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0)
        return WavLength(bytes);
    if (OggPageAt(bytes, 0)) return OggLength(bytes);
    return ParseError{"neither a WAV nor an Ogg file"};
}

Parsed<float> AudioFileInfo::WavLength(std::string_view b) {
    uint32_t byteRate = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string_view id = b.substr(at, 4);
        const uint32_t size = U32(b, at + 4);
        const size_t body = at + 8;
        if (id == "fmt " && size >= 16 && body + 16 <= b.size()) {
            byteRate = U32(b, body + 8);
        } else if (id == "data") {
            if (byteRate == 0) break;
            // A truncated file plays what it holds.
            const size_t held = std::min<size_t>(size, b.size() - body);
            return static_cast<float>(static_cast<double>(held) / byteRate);
        }
        at = body + size + (size & 1u);  // chunks are padded to even sizes
    }
    return ParseError{byteRate == 0 ? "WAV file without a usable format chunk"
                                    : "WAV file without a data chunk"};
}

Parsed<float> AudioFileInfo::OggLength(std::string_view b) {
    // The first packet of the first page names the codec and its sample rate.
    const size_t packet = kOggHeader + static_cast<uint8_t>(b[26]);
    uint32_t rate = 0;
    uint32_t preSkip = 0;
    if (packet + 16 <= b.size() && b[packet] == 1 && b.compare(packet + 1, 6, "vorbis") == 0) {
        rate = U32(b, packet + 12);
    } else if (packet + 12 <= b.size() && b.compare(packet, 8, "OpusHead") == 0) {
        rate = 48000;  // Opus granules always count 48 kHz samples
        preSkip = U16(b, packet + 10);
    } else {
        return ParseError{"Ogg file of a codec other than Vorbis or Opus"};
    }
    if (rate == 0) {
        return ParseError{"Ogg file with a sample rate of 0"};
    }
    // The last page's granule position is the number of samples up to its end.
    for (size_t at = b.size() - kOggHeader + 1; at-- > 0;) {
        if (!OggPageAt(b, at)) continue;
        const uint64_t granule = U64(b, at + 6);
        if (granule == ~uint64_t{0}) continue;  // a page on which no packet ends
        const uint64_t samples = granule > preSkip ? granule - preSkip : 0;
        return static_cast<float>(static_cast<double>(samples) / rate);
    }
    return ParseError{"Ogg file without a closing page"};
}

}  // namespace engine
