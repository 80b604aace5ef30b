#pragma once
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// A line of laid-out text: the indices of its code points in the decoded string, in drawing
// order, without the spaces at its break and without line-end characters. Its width is the sum
// of the widths of the pieces it was assembled from, each measured once, plus what the joins
// between them add.
struct BrokenLine {
    std::vector<std::size_t> glyphs;
    int width = 0;
};

// Breaks decoded text into lines: always at line ends (LF, CR LF, CR, NEL, VT, FF, U+2028,
// U+2029); with a wrap width also at the break opportunities of the Unicode line breaking
// algorithm (libunibreak), so that closing punctuation never starts a line and opening
// punctuation never ends one. A piece wider than the line keeps a line of its own.
// Right-to-left text is taken to be shaped and in visual order: it is read in its logical
// order (reversed, with its Latin words and numbers kept as they are), broken there, and each
// line is put back in visual order by itself, so its first line holds the words at its right.
class LineBreaker {
  public:
    // fonts[i] draws text[i]; wrapWidth <= 0 breaks at line ends only.
    static std::vector<BrokenLine> Break(std::u32string_view text, const std::vector<TTF_Font*>& fonts,
                                         int wrapWidth);
    // Calls draw for each stretch of glyphs of one font, in order, with its code points.
    static void ForEachRun(std::u32string_view text, const std::vector<TTF_Font*>& fonts,
                           const std::vector<std::size_t>& glyphs,
                           const std::function<void(TTF_Font*, std::u32string_view)>& draw);
    static int Measure(TTF_Font* font, std::u32string_view text);
};

}  // namespace engine
