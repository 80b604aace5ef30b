#include "engine/text/ArabicShaper.h"

#include <fribidi.h>

#include <vector>

#include "engine/text/Utf8.h"

namespace engine {
namespace {

bool IsDiacritic(char32_t c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670; }

// One paragraph: bidi levels, Arabic joining, shaping, then reordering to visual order.
std::u32string ShapeLine(std::u32string line) {
    const auto len = static_cast<FriBidiStrIndex>(line.size());
    if (len == 0) return line;
    std::vector<FriBidiChar> str(line.begin(), line.end());
    std::vector<FriBidiCharType> types(line.size());
    std::vector<FriBidiBracketType> brackets(line.size());
    std::vector<FriBidiLevel> levels(line.size());
    std::vector<FriBidiArabicProp> joining(line.size());
    fribidi_get_bidi_types(str.data(), len, types.data());
    fribidi_get_bracket_types(str.data(), len, types.data(), brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_ON;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &direction, levels.data()) ==
        0)
        return line;
    fribidi_get_joining_types(str.data(), len, joining.data());
    fribidi_join_arabic(types.data(), len, levels.data(), joining.data());
    const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
    fribidi_shape(flags, levels.data(), len, joining.data(), str.data());
    if (fribidi_reorder_line(flags, types.data(), len, 0, direction, levels.data(), str.data(), nullptr) == 0)
        return line;
    std::u32string out;
    out.reserve(str.size());
    // A ligature leaves a zero-width filler where its second letter was.
    for (FriBidiChar c : str)
        if (c != 0xFEFF) out.push_back(c);
    return out;
}

bool HasRightToLeft(const std::u32string& s) {
    for (char32_t c : s)
        if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF))
            return true;
    return false;
}

}  // namespace

std::string ArabicShaper::Shape(std::string_view text, Options options) {
    std::u32string in = DecodeUtf8(text);
    std::u32string prepared;
    prepared.reserve(in.size());
    for (char32_t c : in) {
        if (!options.showDiacritics && IsDiacritic(c)) continue;
        if (options.hinduDigits && c >= U'0' && c <= U'9') c = 0x0660 + (c - U'0');
        prepared.push_back(c);
    }
    if (!HasRightToLeft(prepared)) return EncodeUtf8(prepared);
    std::u32string out;
    size_t start = 0;
    while (start <= prepared.size()) {
        size_t end = prepared.find(U'\n', start);
        if (end == std::u32string::npos) end = prepared.size();
        out += ShapeLine(prepared.substr(start, end - start));
        if (end == prepared.size()) break;
        out.push_back(U'\n');
        start = end + 1;
    }
    return EncodeUtf8(out);
}

}  // namespace engine
