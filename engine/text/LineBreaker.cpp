#include "engine/text/LineBreaker.h"

#include <SDL_ttf.h>
#include <linebreak.h>

#include <algorithm>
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

// Break opportunities after each code point of a paragraph read in logical order.
std::string Opportunities(std::u32string_view logical) {
    static const bool ready = (init_linebreak(), true);
    (void)ready;
    std::string breaks(logical.size(), LINEBREAK_NOBREAK);
    static_assert(sizeof(utf32_t) == sizeof(char32_t));
    set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(logical.data()), logical.size(), nullptr,
                         breaks.data());
    return breaks;
}

// One paragraph, text[from, to), into lines.
void BreakParagraph(std::u32string_view text, const std::vector<TTF_Font*>& fonts, std::size_t from,
                    std::size_t to, int wrapWidth, std::vector<BrokenLine>& lines) {
    const std::size_t n = to - from;
    const bool backwards = RightToLeft(text.substr(from, n));
    std::u32string logical(text.substr(from, n));
    if (backwards) std::reverse(logical.begin(), logical.end());
    const std::string breaks = wrapWidth > 0 ? Opportunities(logical) : std::string();
    // Positions [a, b) of the logical reading, as a stretch of the text.
    const auto inText = [&](std::size_t a, std::size_t b) {
        return backwards ? BrokenLine{from + n - b, from + n - a} : BrokenLine{from + a, from + b};
    };
    const auto width = [&](std::size_t a, std::size_t b) {
        const BrokenLine s = inText(a, b);
        return LineBreaker::Width(text, fonts, s.begin, s.end);
    };
    // What joining the pieces before and after logical position a adds to their two widths:
    // kerning, and the overhang or bearing of the glyphs at the join that each piece measured
    // alone counts but the joined line does not. Runs of different fonts are drawn apart.
    const auto join = [&](std::size_t a) {
        const std::size_t left = backwards ? from + n - 1 - a : from + a - 1;
        TTF_Font* font = fonts[left];
        if (font != fonts[left + 1]) return 0;
        return LineBreaker::Measure(font, text.substr(left, 2)) -
               LineBreaker::Measure(font, text.substr(left, 1)) -
               LineBreaker::Measure(font, text.substr(left + 1, 1));
    };
    const auto emit = [&](std::size_t a, std::size_t b, int w) {
        BrokenLine line = inText(a, b);
        line.width = w;
        lines.push_back(line);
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
            emit(lineStart, lineEnd, lineVisibleWidth);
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
    emit(lineStart, lineEnd, lineVisibleWidth);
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

int LineBreaker::Width(std::u32string_view text, const std::vector<TTF_Font*>& fonts, std::size_t begin,
                       std::size_t end) {
    int width = 0;
    for (std::size_t i = begin; i < end;) {
        std::size_t j = i + 1;
        while (j < end && fonts[j] == fonts[i]) ++j;
        width += Measure(fonts[i], text.substr(i, j - i));
        i = j;
    }
    return width;
}

int LineBreaker::Measure(TTF_Font* font, std::u32string_view text) {
    if (!font || text.empty()) return 0;
    const std::string bytes = EncodeUtf8(text);
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, bytes.c_str(), &w, &h) == 0 ? w : 0;
}

}  // namespace engine
