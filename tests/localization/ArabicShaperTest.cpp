// Arabic shaping: joining forms, ligatures, visual order, diacritics and digits, checked
// against the code points a left-to-right rasteriser must receive.
#include <gtest/gtest.h>

#include "engine/text/ArabicShaper.h"
#include "engine/text/TextRenderer.h"
#include "engine/text/Utf8.h"

namespace {

using engine::ArabicShaper;

struct ShapeCase {
    const char* name;
    std::u32string logical;
    std::u32string visual;
    ArabicShaper::Options options;
};

class Shaping : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Shaping, GivesTheExpectedCodePoints) {
    const ShapeCase& c = GetParam();
    const std::string shaped = ArabicShaper::Shape(engine::EncodeUtf8(c.logical), c.options);
    EXPECT_EQ(engine::DecodeUtf8(shaped), c.visual) << c.name;
}

const ArabicShaper::Options kGame{};  // diacritics shown, Western digits
const ArabicShaper::Options kNoMarks{.showDiacritics = false};
const ArabicShaper::Options kHindu{.hinduDigits = true};

INSTANTIATE_TEST_SUITE_P(
    Words, Shaping,
    ::testing::Values(
        // seen + lam + alef + meem: initial seen, the final lam-alef ligature, then an isolated
        // meem (alef does not join to its left); drawn from the right, so the string runs backwards.
        ShapeCase{"salam", U"\u0633\u0644\u0627\u0645", U"\uFEE1\uFEFC\uFEB3", kGame},
        ShapeCase{"marhaba", U"\u0645\u0631\u062D\u0628\u0627", U"\uFE8E\uFE92\uFEA3\uFEAE\uFEE3", kGame},
        ShapeCase{"lam-alef ligature", U"\u0644\u0627", U"\uFEFB", kGame},
        ShapeCase{"kha-ra-waw-jeem", U"\u062E\u0631\u0648\u062C", U"\uFE9D\uFEED\uFEAE\uFEA7", kGame},
        // A fatha stays, after its letter in visual order; without diacritics it is dropped.
        ShapeCase{"bab with fatha", U"\u0628\u064E\u0627\u0628", U"\uFE8F\uFE8E\uFE91\u064E", kGame},
        ShapeCase{"bab, marks off", U"\u0628\u064E\u0627\u0628", U"\uFE8F\uFE8E\uFE91", kNoMarks},
        // "Score: 12": the number keeps its order at the left end of the line.
        ShapeCase{"score with digits", U"\u0627\u0644\u0646\u062A\u064A\u062C\u0629: 12",
                  U"12 :\uFE94\uFEA0\uFEF4\uFE98\uFEE8\uFEDF\uFE8D", kGame},
        ShapeCase{"hindu digits", U"\u0628 12", U"\u0661\u0662 \uFE8F", kHindu},
        ShapeCase{"a Latin word inside", U"\u0628 OK", U"OK \uFE8F", kGame},
        ShapeCase{"two lines, each its own paragraph", U"\u0628\u0627\n\u0644\u0627", U"\uFE8E\uFE91\n\uFEFB",
                  kGame},
        ShapeCase{"no Arabic: unchanged", U"Best: 12!", U"Best: 12!", kGame},
        ShapeCase{"Chinese: unchanged", U"\u6700\u9AD8\u5206\uFF1A12", U"\u6700\u9AD8\u5206\uFF1A12", kGame},
        ShapeCase{"empty", U"", U"", kGame}),
    [](const auto& info) {
        std::string n;
        for (char ch : std::string(info.param.name))
            n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return n;
    });

TEST(ShapedBytes, BadBytesShapeAsReplacementCharacters) {
    EXPECT_EQ(ArabicShaper::Shape("\xD8\xA8\xFF"), engine::EncodeUtf8(U"\uFFFD\uFE8F"));
}

bool SamePixels(const engine::Texture2D& a, const engine::Texture2D& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!(a.GetPixel(x, y) == b.GetPixel(x, y))) return false;
    return true;
}

// Shaped text is in visual order, so a wrapped Arabic line must give its first line the words
// from the right: the same picture as breaking the logical text by hand before shaping.
TEST(ShapedWrapping, TheFirstLineTakesTheWordsFromTheRight) {
    engine::TextStyle style;
    style.pixelSize = 32;
    const std::string firstTwo = ArabicShaper::Shape("مرحبا بكم");
    const auto twoWords = engine::TextRenderer::Render(firstTwo, style);
    ASSERT_TRUE(twoWords);
    const auto byHand = engine::TextRenderer::Render(firstTwo + "\n" + ArabicShaper::Shape("في"), style);
    style.wrapWidth = twoWords->width() + 2;
    const auto wrapped = engine::TextRenderer::Render(ArabicShaper::Shape("مرحبا بكم في"), style);
    ASSERT_TRUE(byHand && wrapped);
    EXPECT_EQ(wrapped->height(), byHand->height()) << "two lines";
    EXPECT_TRUE(SamePixels(*wrapped, *byHand));
}

}  // namespace
