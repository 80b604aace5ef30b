#include "engine/text/LineBreaker.h"

#include <SDL_ttf.h>
#include <fribidi.h>
#include <linebreak.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <string>

#include "engine/text/Utf8.h"

namespace engine {
namespace {

bool IsLineEnd(char32_t c) {
    return c == '\n' || c == '\r' || c == 0x0B || c == 0x0C || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool RightToLeft(std::u32string_view text) {
    return std::any_of(text.begin(), text.end(), [](char32_t c) {
        return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFE);
    });
}

bool ReadsLeftToRight(char32_t c) {
    const FriBidiCharType t = fribidi_get_bidi_type(c);
    return t == FRIBIDI_TYPE_LTR || t == FRIBIDI_TYPE_EN || t == FRIBIDI_TYPE_AN;
}

bool ReadsRightToLeft(char32_t c) {
    const FriBidiCharType t = fribidi_get_bidi_type(c);
    return t == FRIBIDI_TYPE_RTL || t == FRIBIDI_TYPE_AL;
}

// Inside right-to-left text, the runs that read left to right: from a Latin letter or digit to
// the last one before the next right-to-left letter, with what lies between them.
template <class Visit>
void ForEachLeftToRightRun(const std::vector<std::size_t>& glyphs, std::u32string_view text, Visit visit) {
    for (std::size_t i = 0; i < glyphs.size();) {
        if (!ReadsLeftToRight(text[glyphs[i]])) {
            ++i;
            continue;
        }
        std::size_t last = i;
        for (std::size_t j = i + 1; j < glyphs.size() && !ReadsRightToLeft(text[glyphs[j]]); ++j)
            if (ReadsLeftToRight(text[glyphs[j]])) last = j;
        visit(i, last + 1);
        i = last + 1;
    }
}

// Turns right-to-left text from visual into logical order, or back (the same steps): reversed,
// with its left-to-right runs reversed again so that they keep their own order.
void Flip(std::vector<std::size_t>& glyphs, std::u32string_view text) {
    std::reverse(glyphs.begin(), glyphs.end());
    ForEachLeftToRightRun(glyphs, text, [&](std::size_t begin, std::size_t end) {
        std::reverse(glyphs.begin() + static_cast<std::ptrdiff_t>(begin),
                     glyphs.begin() + static_cast<std::ptrdiff_t>(end));
    });
}

// Break opportunities after each code point of a paragraph in logical order.
std::string Opportunities(std::u32string_view logical) {
    static const bool ready = (init_linebreak(), true);
    (void)ready;
    std::string breaks(logical.size(), LINEBREAK_NOBREAK);
    static_assert(sizeof(utf32_t) == sizeof(char32_t));
    set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(logical.data()), logical.size(), nullptr,
                         breaks.data());
    return breaks;
}

int Width(std::u32string_view text, const std::vector<TTF_Font*>& fonts,
          const std::vector<std::size_t>& glyphs) {
    int width = 0;
    LineBreaker::ForEachRun(text, fonts, glyphs, [&](TTF_Font* font, std::u32string_view run) {
        width += LineBreaker::Measure(font, run);
    });
    return width;
}

// One paragraph, text[from, to), into lines.
void BreakParagraph(std::u32string_view text, const std::vector<TTF_Font*>& fonts, std::size_t from,
                    std::size_t to, int wrapWidth, std::vector<BrokenLine>& lines) {
    const std::size_t n = to - from;
    std::vector<std::size_t> order(n);  // the text's index of each position in logical order
    std::iota(order.begin(), order.end(), from);
    const bool backwards = RightToLeft(text.substr(from, n));
    std::vector<int> runOf(n, 0);  // in right-to-left text, the left-to-right run of a position
    if (backwards) {
        Flip(order, text);
        int run = 0;
        ForEachLeftToRightRun(order, text, [&](std::size_t begin, std::size_t end) {
            ++run;
            std::fill(runOf.begin() + static_cast<std::ptrdiff_t>(begin),
                      runOf.begin() + static_cast<std::ptrdiff_t>(end), run);
        });
    }
    std::u32string logical(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        FriBidiChar c = text[order[i]], mirrored = 0;
        // Shaping mirrored the brackets of right-to-left text; the breaking rules want them as written.
        if (backwards && !runOf[i] && fribidi_get_mirror_char(c, &mirrored)) c = mirrored;
        // libunibreak takes U+FFFF for the end of the text and aborts on it; it breaks as U+FFFD does.
        logical[i] = c == 0xFFFF ? 0xFFFD : c;
    }
    const std::string breaks = wrapWidth > 0 ? Opportunities(logical) : std::string();

    // Logical positions [a, b) as glyphs in drawing order.
    const auto drawn = [&](std::size_t a, std::size_t b) {
        std::vector<std::size_t> glyphs(order.begin() + static_cast<std::ptrdiff_t>(a),
                                        order.begin() + static_cast<std::ptrdiff_t>(b));
        if (backwards) Flip(glyphs, text);
        return glyphs;
    };
    const auto width = [&](std::size_t a, std::size_t b) { return Width(text, fonts, drawn(a, b)); };
    // The joins mostly meet the same few glyphs (spaces above all): each is measured once.
    std::map<std::pair<TTF_Font*, char32_t>, int> glyphWidths;
    const auto glyphWidth = [&](TTF_Font* font, char32_t c) {
        auto [it, added] = glyphWidths.try_emplace({font, c}, 0);
        if (added) it->second = LineBreaker::Measure(font, {&c, 1});
        return it->second;
    };
    // What joining the pieces before and after logical position a adds to their two widths:
    // kerning, and the overhang or bearing of the glyphs at the join that each piece measured
    // alone counts but the joined line does not. Runs of different fonts are drawn apart.
    const auto join = [&](std::size_t a) {
        std::size_t left = order[a - 1], right = order[a];
        if (backwards && !(runOf[a] && runOf[a] == runOf[a - 1])) std::swap(left, right);
        TTF_Font* font = fonts[left];
        if (font != fonts[right]) return 0;
        const char32_t pair[] = {text[left], text[right]};
        return LineBreaker::Measure(font, {pair, 2}) - glyphWidth(font, pair[0]) - glyphWidth(font, pair[1]);
    };

    std::size_t lineStart = 0, lineEnd = 0;
    int lineWidth = 0, lineVisibleWidth = 0;  // with and without the spaces after its last piece
    for (std::size_t a = 0; a < n;) {
        std::size_t b = a;
        while (b + 1 < n && (wrapWidth <= 0 || breaks[b] != LINEBREAK_ALLOWBREAK)) ++b;
        ++b;
        std::size_t visibleEnd = b;
        while (visibleEnd > a && logical[visibleEnd - 1] == ' ') --visibleEnd;
        const int visible = width(a, visibleEnd);
        const int joined = a > lineStart && visibleEnd > a ? join(a) : 0;
        // The spaces at a break take no room: only the visible part has to fit.
        if (a > lineStart && lineWidth + joined + visible > wrapWidth) {
            lines.push_back({drawn(lineStart, lineEnd), lineVisibleWidth});
            lineStart = a;
            lineWidth = 0;
        }
        lineEnd = visibleEnd;
        lineVisibleWidth = lineWidth + (a > lineStart ? joined : 0) + visible;
        lineWidth = lineVisibleWidth;
        if (visibleEnd < b)
            lineWidth += width(visibleEnd, b) + (visibleEnd > lineStart ? join(visibleEnd) : 0);
        a = b;
    }
    lines.push_back({drawn(lineStart, lineEnd), lineVisibleWidth});
}

}  // namespace

std::vector<BrokenLine> LineBreaker::Break(std::u32string_view text, const std::vector<TTF_Font*>& fonts,
                                           int wrapWidth) {
    std::vector<BrokenLine> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsLineEnd(text[i]) || (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) continue;
        std::size_t end = i;
        if (end > start && text[end] == '\n' && text[end - 1] == '\r') --end;
        BreakParagraph(text, fonts, start, end, wrapWidth, lines);
        start = i + 1;
    }
    BreakParagraph(text, fonts, start, text.size(), wrapWidth, lines);
    return lines;
}

void LineBreaker::ForEachRun(std::u32string_view text, const std::vector<TTF_Font*>& fonts,
                             const std::vector<std::size_t>& glyphs,
                             const std::function<void(TTF_Font*, std::u32string_view)>& draw) {
    std::u32string run;
    for (std::size_t i = 0; i < glyphs.size();) {
        run.clear();
        std::size_t j = i;
        for (; j < glyphs.size() && fonts[glyphs[j]] == fonts[glyphs[i]]; ++j) run.push_back(text[glyphs[j]]);
        draw(fonts[glyphs[i]], run);
        i = j;
    }
}

int LineBreaker::Measure(TTF_Font* font, std::u32string_view text) {
    if (!font || text.empty()) return 0;
    const std::string bytes = EncodeUtf8(text);
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, bytes.c_str(), &w, &h) == 0 ? w : 0;
}

}  // namespace engine
