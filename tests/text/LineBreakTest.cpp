// Where wrapped text breaks: at the opportunities of the Unicode line breaking algorithm, with
// Chinese punctuation kept on the right side of a break, right-to-left text wrapped from its
// right, line ends always honoured, and the spaces at a break taking no room.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/text/ArabicShaper.h"
#include "engine/text/TextRenderer.h"

namespace {

using engine::TextRenderer;
using engine::TextStyle;

// Every Chinese character and full-width mark of the CJK font is exactly one em wide.
constexpr int kEm = 20;

TextStyle Style(int wrapWidth) {
    TextStyle s;
    s.pixelSize = kEm;
    s.wrapWidth = wrapWidth;
    return s;
}

int DrawnWidth(const std::string& oneLine) {
    const auto raster = TextRenderer::Render(oneLine, Style(0));
    return raster ? raster->width() : 0;
}

std::string Shaped(const char* logical) { return engine::ArabicShaper::Shape(logical); }

struct BreakCase {
    const char* name;
    std::string text;
    int ems = 0;            // the wrap width in ems, or
    std::string fits = "";  // exactly the drawn width of this one-line text
    std::vector<std::string> lines;
};

void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

int WrapWidth(const BreakCase& c) { return c.fits.empty() ? c.ems * kEm : DrawnWidth(c.fits); }

std::vector<std::string> LinesOf(const std::string& text, int wrapWidth) {
    std::vector<std::string> lines;
    for (const TextRenderer::Line& l : TextRenderer::Lines(text, Style(wrapWidth))) lines.push_back(l.text);
    return lines;
}

class LineBreaks : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaks, FallWhereTheTableSays) {
    const BreakCase& c = GetParam();
    EXPECT_EQ(LinesOf(c.text, WrapWidth(c)), c.lines);
}

// What Render draws is those lines: the same pixels as the lines joined by line ends, unwrapped.
TEST_P(LineBreaks, RenderDrawsTheseLines) {
    const BreakCase& c = GetParam();
    const std::vector<std::string> lines = LinesOf(c.text, WrapWidth(c));
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) joined += (i ? "\n" : "") + lines[i];
    const auto wrapped = TextRenderer::Render(c.text, Style(WrapWidth(c)));
    const auto byHand = TextRenderer::Render(joined, Style(0));
    ASSERT_TRUE(wrapped && byHand);
    ASSERT_EQ(wrapped->width(), byHand->width());
    ASSERT_EQ(wrapped->height(), byHand->height());
    for (int y = 0; y < wrapped->height(); ++y)
        for (int x = 0; x < wrapped->width(); ++x)
            ASSERT_TRUE(wrapped->GetPixel(x, y) == byHand->GetPixel(x, y)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LineBreaks,
    ::testing::Values(
        // "。" and "，" stay with the character before them; they never start a line.
        BreakCase{"full_stop_never_starts_a_line", "你好。世界", 2, "", {"你", "好。", "世界"}},
        BreakCase{"comma_never_starts_a_line", "你好，世界，朋友", 3, "", {"你好，", "世界，", "朋友"}},
        // "（" and "「" stay with the character after them, "）" and "」" with the one before.
        BreakCase{"brackets_hold_on_to_their_words", "（你好）很好", 3, "", {"（你", "好）很", "好"}},
        BreakCase{"corner_quotes_too", "他说「你好」。", 3, "", {"他说", "「你", "好」。"}},
        BreakCase{"chinese_fills_whole_lines", "你好世界你好世界", 3, "", {"你好世", "界你好", "世界"}},
        // Latin inside Chinese: a break after the hyphen, none inside the word.
        BreakCase{"latin_inside_chinese", "我用Wi-Fi上网", 0, "我用Wi-", {"我用Wi-", "Fi上网"}},
        BreakCase{"latin_word_is_not_split", "我用Wi-Fi上网", 0, "我用Wi", {"我用", "Wi-Fi", "上网"}},
        // Shaped Arabic is in visual order; its first line holds the words at the right.
        BreakCase{"arabic_with_digits",
                  Shaped("الأفضل: 12 اليوم"),
                  0,
                  Shaped("الأفضل: 12"),
                  {Shaped("الأفضل: 12"), Shaped("اليوم")}},
        BreakCase{"arabic_number_stays_whole",
                  Shaped("النتيجة 1234 نقطة"),
                  0,
                  Shaped("النتيجة"),
                  {Shaped("النتيجة"), "1234", Shaped("نقطة")}},
        // Latin inside Arabic keeps its own order, and each line is ordered by itself: the second
        // line of a right-to-left paragraph starts with "world" at its right.
        BreakCase{"arabic_with_a_file_name",
                  Shaped("حُفظت الصورة: munchlane-20261226-105513.png"),
                  0,
                  Shaped("حُفظت الصورة: munchlane"),
                  {Shaped("حُفظت الصورة:"), "munchlane-20261226-105513.png"}},
        BreakCase{"latin_words_inside_arabic",
                  Shaped("هو hello world هو"),
                  0,
                  Shaped("هو") + " world",
                  {Shaped("هو hello"), Shaped("هو") + " world"}},
        // A word wider than the line keeps a line of its own, whole.
        BreakCase{"long_word", "a extraordinarily b", 0, "a b", {"a", "extraordinarily", "b"}},
        // The spaces at a break need no room and are not drawn.
        BreakCase{"spaces_at_the_break", "one two   three", 0, "one two", {"one two", "three"}},
        BreakCase{"leading_spaces_stay", "  one two", 0, "  one", {"  one", "two"}},
        // Line ends always break, with or without a wrap width; a final one leaves an empty line.
        BreakCase{"newlines_unwrapped", "one\ntwo three\r\nfour\n", 0, "", {"one", "two three", "four", ""}},
        BreakCase{"newlines_and_wrapping", "one two\nthree", 0, "one", {"one", "two", "three"}},
        BreakCase{"other_line_ends", "a\rb\u2028c\u2029d\ve\ff", 0, "", {"a", "b", "c", "d", "e", "f"}},
        BreakCase{"blank_lines", "\n\n", 0, "", {"", "", ""}},
        // Bad bytes draw as replacement characters, one per bad sequence.
        BreakCase{"bad_bytes", "a\xFF\xE4\xBD", 0, "", {"a\uFFFD\uFFFD"}},
        // U+FFFF is well formed; the breaking library must not take it for the end of the text.
        BreakCase{"noncharacter_uffff", "a\uFFFF b\uFFFF", 0, "a\uFFFF", {"a\uFFFF", "b\uFFFF"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
