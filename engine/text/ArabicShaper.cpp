/*
 * Decodes UTF-8, drops or replaces characters as the options ask and, if right-to-left characters
 * are left, takes each line through FriBidi before encoding the result. The steps share one set of
 * buffers per thread: Shape fills prepared, and ShapeLine reads a slice of it and appends to out.
 */
#include "engine/text/ArabicShaper.h"

#include <fribidi.h>

#include <vector>

#include "engine/text/Utf8.h"

namespace engine {
namespace {

// Working memory kept between calls (the main thread shapes a score line twice a second).
struct Buffers {
    std::u32string in, prepared, out;
    std::vector<FriBidiChar> str;
    std::vector<FriBidiCharType> types;
    std::vector<FriBidiBracketType> brackets;
    std::vector<FriBidiLevel> levels;
    std::vector<FriBidiArabicProp> joining;
};

bool IsDiacritic(char32_t c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670; }

bool HasRightToLeft(const std::u32string& s) {
    for (char32_t c : s)
        if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF))
            return true;
    return false;
}

// One paragraph, appended to b.out: bidi levels, Arabic joining, shaping, then the reordering
// to visual order.
void ShapeLine(Buffers& b, size_t from, size_t to) {
    const auto len = static_cast<FriBidiStrIndex>(to - from);
    if (len == 0) return;
    b.str.assign(b.prepared.begin() + static_cast<std::ptrdiff_t>(from),
                 b.prepared.begin() + static_cast<std::ptrdiff_t>(to));
    // FriBidi fills one entry per character in each array, so all four must have the line's length
    // before the calls below.
    b.types.resize(b.str.size());
    b.brackets.resize(b.str.size());
    b.levels.resize(b.str.size());
    b.joining.resize(b.str.size());
    fribidi_get_bidi_types(b.str.data(), len, b.types.data());
    fribidi_get_bracket_types(b.str.data(), len, b.types.data(), b.brackets.data());
    // ON leaves the direction to the line's first strong letter. The next call writes back the
    // direction it settled on, which the reordering needs.
    FriBidiParType direction = FRIBIDI_PAR_ON;
    const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
    if (fribidi_get_par_embedding_levels_ex(b.types.data(), b.brackets.data(), len, &direction,
                                            b.levels.data()) == 0) {
        // Zero means failure: the line goes out in logical order and unshaped, rather than being
        // lost.
        b.out.append(b.prepared, from, to - from);
        return;
    }
    fribidi_get_joining_types(b.str.data(), len, b.joining.data());
    fribidi_join_arabic(b.types.data(), len, b.levels.data(), b.joining.data());
    // This replaces letters in str by their joined forms, using the forms that fribidi_join_arabic
    // worked out from the neighbours.
    fribidi_shape(flags, b.levels.data(), len, b.joining.data(), b.str.data());
    if (fribidi_reorder_line(flags, b.types.data(), len, 0, direction, b.levels.data(), b.str.data(),
                             nullptr) == 0) {
        // By now str has been changed by shaping, so the fallback copies from prepared.
        b.out.append(b.prepared, from, to - from);
        return;
    }
    // A ligature leaves a zero-width filler where its second letter was.
    for (FriBidiChar c : b.str)
        if (c != 0xFEFF) b.out.push_back(c);
}

}  // namespace

std::string ArabicShaper::Shape(std::string_view text, Options options) {
    std::string out;
    Shape(text, options, out);
    return out;
}

void ArabicShaper::Shape(std::string_view text, Options options, std::string& result) {
    static thread_local Buffers b;
    DecodeUtf8(text, b.in);
    b.prepared.clear();
    for (char32_t c : b.in) {
        if (!options.showDiacritics && IsDiacritic(c)) continue;
        // '7' becomes U+0667. These digits lie within HasRightToLeft's ranges, so even a text of
        // digits alone is then shaped.
        if (options.hinduDigits && c >= U'0' && c <= U'9') c = 0x0660 + (c - U'0');
        b.prepared.push_back(c);
    }
    if (!HasRightToLeft(b.prepared)) {
        EncodeUtf8(b.prepared, result);
        return;
    }
    b.out.clear();
    size_t start = 0;
    while (true) {
        size_t end = b.prepared.find(U'\n', start);
        if (end == std::u32string::npos) end = b.prepared.size();
        ShapeLine(b, start, end);
        // A text ending in a newline gets one more pass with an empty slice, which ShapeLine
        // skips: "a\n" keeps its newline.
        if (end == b.prepared.size()) break;
        b.out.push_back(U'\n');
        start = end + 1;
    }
    EncodeUtf8(b.out, result);
}

}  // namespace engine
