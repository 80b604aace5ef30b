/*
 * Checks text rasters by comparing them with one another: a glyph with the missing-glyph box, a
 * mixed line with a Latin one, a wrapped block with a single line. The raster tests call the
 * renderer directly, with sizes and wrap widths passed through the Style helper. The cache test
 * compares pointers instead of pixels, since reuse of the same raster is what it has to prove.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/Engine.h"
#include "engine/text/FontStack.h"
#include "engine/text/TextCache.h"
#include "engine/text/TextRenderer.h"

using engine::TextStyle;

namespace {

TextStyle Style(int size, int wrap = 0) {
    TextStyle s;
    s.pixelSize = size;
    s.wrapWidth = wrap;
    return s;
}

// The size check comes first, so the loop never reads outside the smaller texture. Equality is
// exact, with no tolerance.
bool SamePixels(const engine::Texture2D& a, const engine::Texture2D& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!(a.GetPixel(x, y) == b.GetPixel(x, y))) return false;
    return true;
}

// Adds 1 for each pixel whose alpha is above one half, so faint antialiased edges don't count.
int InkedPixels(const engine::Texture2D& t) {
    int n = 0;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) n += t.GetPixel(x, y).a > 0.5f;
    return n;
}

struct GlyphCase {
    const char* name;
    const char* text;
};

class GlyphTest : public ::testing::TestWithParam<GlyphCase> {};

// A character no font has draws the Latin font's missing-glyph box; a real glyph must differ.
TEST_P(GlyphTest, DrawsAGlyphNotTheMissingBox) {
    const auto box = engine::TextRenderer::Render("\U0010FFFD", Style(40));
    const auto glyph = engine::TextRenderer::Render(GetParam().text, Style(40));
    ASSERT_TRUE(box && glyph);
    // A blank raster would also differ from the box, so a minimum of ink rules it out.
    EXPECT_GT(InkedPixels(*glyph), 20);
    EXPECT_FALSE(SamePixels(*glyph, *box));
}

// The Arabic entries are presentation-form code points, already in their joined shape, so they
// test font coverage and not shaping.
INSTANTIATE_TEST_SUITE_P(
    Scripts, GlyphTest,
    ::testing::Values(GlyphCase{"latin", "A"}, GlyphCase{"latin_accented", "é"},
                      GlyphCase{"arabic_initial_meem", "ﻣ"}, GlyphCase{"arabic_final_alef", "ﺎ"},
                      GlyphCase{"arabic_isolated_lam_alef", "ﻻ"}, GlyphCase{"chinese", "你"},
                      GlyphCase{"chinese_fullwidth_comma", "世"}, GlyphCase{"digits", "7"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FontStackTest, ArabicComesFromAFamilyWithPresentationForms) {
    const std::string arabic = engine::FontStack::Get().FileOf(engine::FontStack::Arabic);
    // An empty path would pass the search below, so it is ruled out first.
    ASSERT_FALSE(arabic.empty());
    EXPECT_EQ(arabic.find("Naskh"), std::string::npos) << arabic;
    EXPECT_FALSE(engine::FontStack::Get().FileOf(engine::FontStack::Cjk).empty());
}

TEST(TextRasterTest, MixedScriptsDrawInOneLine) {
    const auto latin = engine::TextRenderer::Render("Hi", Style(32));
    const auto mixed = engine::TextRenderer::Render("Hi ﻣﺮﺣﺒﺎ 你好", Style(32));
    ASSERT_TRUE(latin && mixed);
    EXPECT_GT(mixed->width(), latin->width() * 3);
    // Fallback fonts may be taller than the Latin one, so the height may grow, but not to that of
    // two lines.
    EXPECT_LT(mixed->height(), latin->height() * 2) << "one line";
}

struct WrapCase {
    const char* name;
    const char* text;
    int wrapWidth;
    int minLines;
};

class WrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTest, LinesStayWithinTheWrapWidth) {
    const WrapCase& c = GetParam();
    const auto oneLine = engine::TextRenderer::Render("Xy", Style(24));
    const auto wrapped = engine::TextRenderer::Render(c.text, Style(24, c.wrapWidth));
    ASSERT_TRUE(oneLine && wrapped);
    EXPECT_LE(wrapped->width(), c.wrapWidth);
    EXPECT_GE(wrapped->height(), oneLine->height() * c.minLines);
}

// The twelve Chinese characters are about 24 pixels wide each, so four fit in 100 pixels and three
// lines result. The newline case has room to spare at 200, so its three lines come from the breaks
// alone.
INSTANTIATE_TEST_SUITE_P(Wraps, WrapTest,
                         ::testing::Values(WrapCase{"between_words", "one two three four five six", 120, 2},
                                           WrapCase{"between_chinese_characters", "你好世界你好世界你好世界",
                                                    100, 3},
                                           WrapCase{"at_newlines_too", "a\nb\nc", 200, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextCacheTest, UnchangedTextIsTheSameRasterAndAChangeMakesANewOne) {
    engine::Engine e;  // its cache starts empty
    engine::Texture2D* first = engine::TextCache::Get("Score: 1", Style(30));
    EXPECT_EQ(engine::TextCache::Get("Score: 1", Style(30)), first);
    EXPECT_EQ(engine::TextCache::size(), 1u);
    EXPECT_NE(engine::TextCache::Get("Score: 2", Style(30)), nullptr);
    // Text and style together decide the entry. The repeated call added nothing, so the three
    // entries are the first text at 30, the second at 30 and the first at 31.
    EXPECT_NE(engine::TextCache::Get("Score: 1", Style(31)), first);
    EXPECT_EQ(engine::TextCache::size(), 3u);
    EXPECT_EQ(engine::TextCache::Get("", Style(30)), nullptr);
}

}  // namespace
