#include "engine/text/Utf8.h"

namespace engine {
namespace {

// What a lead byte starts: the sequence's length and the range its second byte must fall in
// (narrower than 80..BF where a wider range would allow an overlong form, a surrogate or a
// value past U+10FFFF). Length 0: the byte never starts a sequence.
struct Lead {
    int length;
    unsigned char low, high;
};

Lead LeadOf(unsigned char b) {
    if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF};
    if (b == 0xE0) return {3, 0xA0, 0xBF};
    if (b == 0xED) return {3, 0x80, 0x9F};
    if (b >= 0xE1 && b <= 0xEF) return {3, 0x80, 0xBF};
    if (b == 0xF0) return {4, 0x90, 0xBF};
    if (b >= 0xF1 && b <= 0xF3) return {4, 0x80, 0xBF};
    if (b == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

}  // namespace

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    DecodeUtf8(s, out);
    return out;
}

std::string EncodeUtf8(std::u32string_view codepoints) {
    std::string out;
    EncodeUtf8(codepoints, out);
    return out;
}

void DecodeUtf8(std::string_view s, std::u32string& out) {
    out.clear();
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        const Lead lead = LeadOf(b);
        char32_t c = b & (0x7F >> lead.length);
        size_t k = 1;
        for (; lead.length && k < static_cast<size_t>(lead.length) && i + k < s.size(); ++k) {
            const auto cont = static_cast<unsigned char>(s[i + k]);
            const unsigned char low = k == 1 ? lead.low : 0x80, high = k == 1 ? lead.high : 0xBF;
            if (cont < low || cont > high) break;
            c = (c << 6) | (cont & 0x3F);
        }
        if (k < static_cast<size_t>(lead.length) || lead.length == 0) {
            out.push_back(0xFFFD);  // the bytes read so far; the byte that broke it starts anew
            i += k;
            continue;
        }
        out.push_back(c);
        i += k;
    }
}

void AppendUtf8(char32_t c, std::string& out) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

void EncodeUtf8(std::u32string_view codepoints, std::string& out) {
    out.clear();
    for (char32_t c : codepoints) AppendUtf8(c, out);
}

}  // namespace engine
