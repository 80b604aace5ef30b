/*
 * Breaks text into lines and draws them into one texture. Lines and Render both decode the text,
 * pair each code point with a font and let LineBreaker choose the lines. Lines returns them as
 * strings; Render cuts each into runs of one font, sizes a surface from their measures and draws
 * them run by run. The fonts are borrowed from FontStack.
 */
#include "engine/text/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "engine/text/FontStack.h"
#include "engine/text/LineBreaker.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

// The text as code points, each with the font that draws it.
struct Decoded {
    std::u32string text;
    std::vector<TTF_Font*> fonts;
};

Decoded Decode(std::string_view bytes, const TextStyle& style) {
    Decoded d{DecodeUtf8(bytes), {}};
    d.fonts.reserve(d.text.size());
    // fonts must match text index for index, as LineBreaker looks both up with the same index. A
    // newline is never drawn and gets null.
    for (char32_t c : d.text)
        d.fonts.push_back(c == '\n' ? nullptr : FontStack::Get().FontFor(c, style.pixelSize, style.bold));
    return d;
}

// One font's stretch of a line, drawn in one call.
struct Run {
    TTF_Font* font;
    std::string bytes;
    int width;
};

struct DrawnLine {
    std::vector<Run> runs;
    int width = 0;
};

// Each run is measured whole for drawing, so that kerning inside it places the next run exactly.
DrawnLine RunsOf(const Decoded& d, const BrokenLine& broken) {
    DrawnLine line;
    LineBreaker::ForEachRun(d.text, d.fonts, broken.glyphs, [&](TTF_Font* font, std::u32string_view run) {
        line.runs.push_back({font, EncodeUtf8(run), LineBreaker::Measure(font, run)});
        line.width += line.runs.back().width;
    });
    return line;
}

}  // namespace

std::vector<TextRenderer::Line> TextRenderer::Lines(std::string_view text, const TextStyle& style) {
    std::vector<Line> lines;
    if (text.empty() || style.pixelSize <= 0 || !FontStack::Get().Primary(style.pixelSize, style.bold))
        return lines;
    const Decoded d = Decode(text, style);
    for (const BrokenLine& l : LineBreaker::Break(d.text, d.fonts, style.wrapWidth)) {
        // This width is the breaker's own, from pieces and joins; Render adds up whole runs
        // instead.
        Line& line = lines.emplace_back(Line{{}, l.width});
        // The indices are in drawing order, so right-to-left lines come out in visual order.
        for (std::size_t g : l.glyphs) AppendUtf8(d.text[g], line.text);
    }
    return lines;
}

std::shared_ptr<Texture2D> TextRenderer::Render(std::string_view text, const TextStyle& style) {
    if (text.empty() || style.pixelSize <= 0) return nullptr;
    TTF_Font* primary = FontStack::Get().Primary(style.pixelSize, style.bold);
    if (!primary) return nullptr;
    const Decoded d = Decode(text, style);
    std::vector<DrawnLine> lines;
    for (const BrokenLine& broken : LineBreaker::Break(d.text, d.fonts, style.wrapWidth))
        lines.push_back(RunsOf(d, broken));

    // One line height and baseline for the whole block, from every font it uses.
    int ascent = TTF_FontAscent(primary), descent = TTF_FontDescent(primary);
    for (const DrawnLine& l : lines)
        for (const Run& r : l.runs) {
            // The font cannot be null here: only newlines have none, and the breaker leaves them
            // out. For other characters FontFor falls back on the primary font, checked above.
            ascent = std::max(ascent, TTF_FontAscent(r.font));
            descent = std::min(descent, TTF_FontDescent(r.font));
        }
    // Descent is negative, hence the min above. Fonts with 20 and -5, and 18 and -8, give 20 and
    // -8, so a height of 28.
    const int lineHeight = ascent - descent;
    // Starting at 1 keeps the surface valid when no line has ink: "\n" alone makes two empty
    // lines.
    int width = 1;
    for (const DrawnLine& l : lines) width = std::max(width, l.width);
    const int height = lineHeight * static_cast<int>(lines.size());

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    // The ink with no cover: blending the glyphs onto it keeps their edges the ink's, not grey.
    const SDL_Color ink{static_cast<Uint8>(style.ink >> 16), static_cast<Uint8>(style.ink >> 8),
                        static_cast<Uint8>(style.ink), 255};
    // style.ink is read as 0xRRGGBB: 0x336699 gives 0x33, 0x66 and 0x99.
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, ink.r, ink.g, ink.b, 0));
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const DrawnLine& l = lines[li];
        // A line of 61 in a block of 100 starts at 0, 19 or 39 for left, centre or right.
        int x = style.align == TextAlign::Left     ? 0
                : style.align == TextAlign::Center ? (width - l.width) / 2
                                                   : width - l.width;
        for (const Run& r : l.runs) {
            // If a run fails to render it is left blank, but x still moves on by its width, so
            // later runs keep their places.
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(r.font, r.bytes.c_str(), ink)) {
                // With blending, the clear pixels of a run that overlaps its neighbour do not
                // erase the neighbour's ink.
                SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
                SDL_Rect at{x, static_cast<int>(li) * lineHeight + ascent - TTF_FontAscent(r.font), s->w,
                            s->h};
                SDL_BlitSurface(s, nullptr, surface, &at);
                SDL_FreeSurface(s);
            }
            x += r.width;
        }
    }
    // Unlike the surfaces of the runs, this one is not freed here but handed to the texture.
    return std::make_shared<Texture2D>(surface);
}

}  // namespace engine
