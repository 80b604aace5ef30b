/*
 * Converts between bytes and Base64 text, three bytes to four characters. The encoder works in
 * whole groups and pads the last one; the decoder collects six bits per character and takes out a
 * byte as soon as eight are there.
 */
#include "platform/bridge/Base64.h"

namespace bridge {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int SextetOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

std::string Base64Encode(const ByteArray& bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t left = bytes.size() - i;
        // Bytes past the end count as zero bits, and their characters become padding: the single
        // byte 77 splits into 19 and 16, giving "TQ==".
        const unsigned triple = (unsigned(bytes[i]) << 16) | (left > 1 ? unsigned(bytes[i + 1]) << 8 : 0u) |
                                (left > 2 ? unsigned(bytes[i + 2]) : 0u);
        out += kAlphabet[(triple >> 18) & 63];
        out += kAlphabet[(triple >> 12) & 63];
        out += left > 1 ? kAlphabet[(triple >> 6) & 63] : '=';
        out += left > 2 ? kAlphabet[triple & 63] : '=';
    }
    return out;
}

engine::Parsed<ByteArray> Base64Decode(std::string_view text) {
    ByteArray out;
    unsigned buffer = 0;
    int bits = 0;
    bool padded = false;
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '\n' || c == '\r' || c == ' ' || c == '\t') continue;
        // Padding is only noted, not counted, so "TQ" and "TQ==" decode to the same byte.
        if (c == '=') {
            padded = true;
            continue;
        }
        const int sextet = SextetOf(c);
        if (sextet < 0 || padded) {  // a character after padding is not Base64 either
            engine::ParseError error{"not Base64"};
            error.offset = static_cast<std::int64_t>(at);
            return error;
        }
        // Old bits may run off the top of the buffer without harm, since at most the lowest 12 are
        // still in use.
        buffer = (buffer << 6) | unsigned(sextet);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((buffer >> bits) & 0xFF));
        }
    }
    // Complete input leaves 0, 2 or 4 spare bits, which are dropped: "TQ" has 12 bits, one byte
    // and 4 over. Six left means a single character with no partner.
    if (bits >= 6) return engine::ParseError{"Base64 that ends inside a byte"};  // a lone sextet
    return out;
}

}  // namespace bridge
