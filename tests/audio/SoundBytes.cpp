/*
 * Builds WAV and Ogg files in memory, field by field, out of two helpers. Put appends a number in
 * little-endian order and OggPage wraps one packet in a page. Sizes and granules follow straight
 * from the arguments, so the length a reader should find is known in advance.
 */
#include "SoundBytes.h"

namespace sound_bytes {
namespace {

// Little-endian; bytes past the eighth are zero.
void Put(std::string& s, uint64_t v, int bytes) {
    // Shifting a 64-bit value by 64 or more is undefined, hence the test on i; the 12 zero bytes
    // of bitrates need it.
    for (int i = 0; i < bytes; ++i) s.push_back(i < 8 ? static_cast<char>((v >> (8 * i)) & 0xff) : '\0');
}

std::string OggPage(uint64_t granule, const std::string& packet) {
    std::string page = "OggS";
    page.push_back(0);  // version
    page.push_back(0);  // header type
    Put(page, granule, 8);
    Put(page, 1, 4);  // serial
    Put(page, 0, 4);  // sequence
    Put(page, 0, 4);  // checksum (not checked by a length reader)
    page.push_back(1);
    // One segment only, so the packet must stay below 255 bytes; those built here have 10, 19 or
    // 30.
    page.push_back(static_cast<char>(packet.size()));
    return page + packet;
}

}  // namespace

std::string Wav(uint32_t rate, uint16_t channels, uint16_t bits, uint32_t frames, bool oddChunk) {
    const uint32_t blockAlign = channels * (bits / 8u);
    std::string data;
    for (uint32_t f = 0; f < frames; ++f)
        for (uint16_t c = 0; c < channels; ++c) {
            // Flips every 20 frames, a 200 Hz wave at 8000 frames per second. 8-bit WAV samples
            // are unsigned around 0x80, 16-bit ones signed around 0.
            const bool high = (f / 20) % 2 == 0;
            if (bits == 8)
                data.push_back(static_cast<char>(high ? 0x90 : 0x70));
            else
                Put(data, static_cast<uint16_t>(high ? 2000 : -2000), 2);
        }
    std::string body = "WAVE";
    body += "fmt ";
    Put(body, 16, 4);
    Put(body, 1, 2);  // PCM
    Put(body, channels, 2);
    Put(body, rate, 4);
    Put(body, rate * blockAlign, 4);
    Put(body, blockAlign, 2);
    Put(body, bits, 2);
    if (oddChunk) {
        body += "note";
        // The size leaves out the pad byte, so a reader must skip 4 bytes, not 3, to reach the
        // data chunk.
        Put(body, 3, 4);
        body += "abc";
        body.push_back(0);  // pad byte
    }
    body += "data";
    Put(body, data.size(), 4);
    body += data;
    std::string file = "RIFF";
    Put(file, body.size(), 4);
    return file + body;
}

std::string OggVorbis(uint32_t rate, uint64_t samples) {
    std::string id;
    id.push_back(1);
    id += "vorbis";
    Put(id, 0, 4);    // version
    id.push_back(1);  // channels
    Put(id, rate, 4);
    Put(id, 0, 12);  // bitrates
    id.push_back(static_cast<char>(0xb8));
    id.push_back(1);
    return OggPage(0, id) + OggPage(samples / 2, std::string(10, 'x')) +
           OggPage(samples, std::string(10, 'y'));
}

std::string OggOpus(uint16_t preSkip, uint64_t samples) {
    std::string id = "OpusHead";
    id.push_back(1);  // version
    id.push_back(1);  // channels
    Put(id, preSkip, 2);
    Put(id, 48000, 4);
    Put(id, 0, 3);
    return OggPage(0, id) + OggPage(samples, std::string(10, 'z'));
}

}  // namespace sound_bytes
