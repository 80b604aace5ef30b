#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// A line of laid-out text: code points [begin, end) of the decoded string, without the spaces
// at its break and without line-end characters. Its width is the sum of the widths of the
// pieces it was assembled from, each measured once.
struct BrokenLine {
    std::size_t begin = 0, end = 0;
    int width = 0;
};

// Breaks decoded text into lines: always at line ends (LF, CR LF, CR, NEL, VT, FF, U+2028,
// U+2029); with a wrap width also at the break opportunities of the Unicode line breaking
// algorithm (libunibreak), so that closing punctuation never starts a line and opening
// punctuation never ends one. A piece wider than the line keeps a line of its own. Right-to-left
// text is taken to be shaped and in visual order: it is read backwards, so its first line
// holds the words at its right.
class LineBreaker {
  public:
    // fonts[i] draws text[i]; wrapWidth <= 0 breaks at line ends only.
    static std::vector<BrokenLine> Break(std::u32string_view text, const std::vector<TTF_Font*>& fonts,
                                         int wrapWidth);
    // text[begin, end) measured in stretches of one font, each stretch in one call.
    static int Width(std::u32string_view text, const std::vector<TTF_Font*>& fonts, std::size_t begin,
                     std::size_t end);
    static int Measure(TTF_Font* font, std::u32string_view text);
};

}  // namespace engine
