#include "engine/text/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/text/FontStack.h"

namespace engine {
namespace {

struct Glyph {
    char32_t code;
    size_t begin, end;  // bytes
    TTF_Font* font;
};

// One font's stretch of a line.
struct Run {
    TTF_Font* font;
    size_t begin, end;
    int width;
};

struct Line {
    std::vector<Run> runs;
    int width = 0;
};

std::vector<Glyph> Decode(std::string_view s, const TextStyle& style) {
    std::vector<Glyph> out;
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
        char32_t c = len == 1 ? (b < 0x80 ? b : 0xFFFD) : b & (0x7F >> len);
        for (int k = 1; k < len && i + k < s.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        const size_t end = std::min(s.size(), i + len);
        out.push_back(
            {c, i, end, c == '\n' ? nullptr : FontStack::Get().FontFor(c, style.pixelSize, style.bold)});
        i = end;
    }
    return out;
}

int Measure(TTF_Font* font, std::string_view bytes) {
    const std::string s(bytes);
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, s.c_str(), &w, &h) == 0 ? w : 0;
}

// Arabic presentation forms sit between the CJK blocks; they are letters of words, not units.
bool IsCjk(char32_t c) {
    if ((c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF)) return false;
    return c >= 0x2E80 && (c <= 0x9FFF || (c >= 0xF900 && c <= 0xFFEF) || c >= 0x20000);
}

// Break units: a word with its trailing spaces, or one CJK character (with trailing spaces).
std::vector<std::pair<size_t, size_t>> Units(const std::vector<Glyph>& g, size_t from, size_t to) {
    std::vector<std::pair<size_t, size_t>> units;
    size_t i = from;
    while (i < to) {
        size_t j = i;
        if (IsCjk(g[j].code))
            ++j;
        else
            while (j < to && g[j].code != ' ' && !IsCjk(g[j].code)) ++j;
        while (j < to && g[j].code == ' ') ++j;
        if (j == i) ++j;
        units.push_back({i, j});
        i = j;
    }
    return units;
}

void AppendRuns(Line& line, std::string_view text, const std::vector<Glyph>& g, size_t from, size_t to) {
    size_t i = from;
    while (i < to) {
        size_t j = i + 1;
        while (j < to && g[j].font == g[i].font) ++j;
        const size_t b = g[i].begin, e = g[j - 1].end;
        const int w = Measure(g[i].font, text.substr(b, e - b));
        if (!line.runs.empty() && line.runs.back().font == g[i].font && line.runs.back().end == b) {
            Run& last = line.runs.back();
            last.end = e;
            last.width = Measure(last.font, text.substr(last.begin, e - last.begin));
        } else {
            line.runs.push_back({g[i].font, b, e, w});
        }
        i = j;
    }
    line.width = 0;
    for (const Run& r : line.runs) line.width += r.width;
}

int UnitsWidth(std::string_view text, const std::vector<Glyph>& g, size_t from, size_t to) {
    Line probe;
    AppendRuns(probe, text, g, from, to);
    return probe.width;
}

// Trailing spaces take no room when lines are aligned.
void TrimTrailingSpaces(Line& line, std::string_view text) {
    while (!line.runs.empty()) {
        Run& r = line.runs.back();
        size_t e = r.end;
        while (e > r.begin && text[e - 1] == ' ') --e;
        if (e == r.end) break;
        if (e == r.begin) {
            line.runs.pop_back();
            continue;
        }
        r.end = e;
        r.width = Measure(r.font, text.substr(r.begin, e - r.begin));
        break;
    }
    line.width = 0;
    for (const Run& r : line.runs) line.width += r.width;
}

// Shaped right-to-left text comes in visual order, so its reading starts at the right end.
bool RightToLeft(const std::vector<Glyph>& g, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
        const char32_t c = g[i].code;
        if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFE))
            return true;
    }
    return false;
}

// Wraps a visually ordered right-to-left line: the first line takes the words from the right.
void WrapFromTheRight(std::vector<Line>& lines, std::string_view text, const std::vector<Glyph>& g,
                      size_t from, size_t to, int wrapWidth) {
    const auto units = Units(g, from, to);
    const auto emit = [&](size_t begin, size_t end) {
        Line line;
        AppendRuns(line, text, g, begin, end);
        TrimTrailingSpaces(line, text);
        lines.push_back(std::move(line));
    };
    size_t end = to, begin = to;
    for (auto it = units.rbegin(); it != units.rend(); ++it) {
        // Only the part before the line's right-hand spaces has to fit.
        size_t visible = end;
        while (visible > it->first && g[visible - 1].code == ' ') --visible;
        if (begin != end && UnitsWidth(text, g, it->first, visible) > wrapWidth) {
            emit(begin, end);
            end = begin;
        }
        begin = it->first;
    }
    emit(begin, end);
}

std::vector<Line> Layout(std::string_view text, const std::vector<Glyph>& g, const TextStyle& style) {
    std::vector<Line> lines;
    size_t start = 0;
    for (size_t i = 0; i <= g.size(); ++i) {
        if (i < g.size() && g[i].code != '\n') continue;
        Line line;
        if (style.wrapWidth <= 0) {
            AppendRuns(line, text, g, start, i);
        } else if (RightToLeft(g, start, i)) {
            WrapFromTheRight(lines, text, g, start, i, style.wrapWidth);
            start = i + 1;
            continue;
        } else {
            int width = 0;
            for (const auto& [ub, ue] : Units(g, start, i)) {
                const int w = UnitsWidth(text, g, ub, ue);
                if (!line.runs.empty() && width + w > style.wrapWidth) {
                    // Only the part before the spaces has to fit.
                    size_t visible = ue;
                    while (visible > ub && g[visible - 1].code == ' ') --visible;
                    if (width + UnitsWidth(text, g, ub, visible) > style.wrapWidth) {
                        TrimTrailingSpaces(line, text);
                        lines.push_back(std::move(line));
                        line = Line{};
                        width = 0;
                    }
                }
                AppendRuns(line, text, g, ub, ue);
                width = line.width;
            }
        }
        TrimTrailingSpaces(line, text);
        lines.push_back(std::move(line));
        start = i + 1;
    }
    return lines;
}

}  // namespace

std::shared_ptr<Texture2D> TextRenderer::Render(std::string_view text, const TextStyle& style) {
    if (text.empty() || style.pixelSize <= 0) return nullptr;
    TTF_Font* primary = FontStack::Get().Primary(style.pixelSize, style.bold);
    if (!primary) return nullptr;
    const std::vector<Glyph> glyphs = Decode(text, style);
    const std::vector<Line> lines = Layout(text, glyphs, style);

    // One line height and baseline for the whole block, from every font it uses.
    int ascent = TTF_FontAscent(primary), descent = TTF_FontDescent(primary);
    for (const Line& l : lines)
        for (const Run& r : l.runs) {
            ascent = std::max(ascent, TTF_FontAscent(r.font));
            descent = std::min(descent, TTF_FontDescent(r.font));
        }
    const int lineHeight = ascent - descent;
    int width = 1;
    for (const Line& l : lines) width = std::max(width, l.width);
    const int height = lineHeight * static_cast<int>(lines.size());

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    // White with no cover: blending white glyphs onto it keeps their edges white, not grey.
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 0));
    const SDL_Color white{255, 255, 255, 255};
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        int x = style.align == TextAlign::Left     ? 0
                : style.align == TextAlign::Center ? (width - l.width) / 2
                                                   : width - l.width;
        for (const Run& r : l.runs) {
            const std::string piece(text.substr(r.begin, r.end - r.begin));
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(r.font, piece.c_str(), white)) {
                SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
                SDL_Rect at{x, static_cast<int>(li) * lineHeight + ascent - TTF_FontAscent(r.font), s->w,
                            s->h};
                SDL_BlitSurface(s, nullptr, surface, &at);
                SDL_FreeSurface(s);
            }
            x += r.width;
        }
    }
    return std::make_shared<Texture2D>(surface);
}

}  // namespace engine
