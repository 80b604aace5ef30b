// Wrapping adds up the widths of a line's pieces, each measured once, instead of measuring the
// line again on every append. The sum must stay within a pixel of the line measured whole
// (kerning and rounding at the joins), for every text the game shows and at its font sizes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/text/ArabicShaper.h"
#include "engine/text/TextRenderer.h"

namespace {

namespace fs = std::filesystem;
using engine::TextRenderer;

std::vector<std::string> GameTexts() {
    std::vector<std::string> texts = {
        // Longer runs than any label, with many joins: sentences, CJK, digits and punctuation.
        "Two animals sit left and right of a vertical lane; food rises; swipe to throw each piece "
        "to the animal that eats it. A wrong piece ends the game (23 pieces, 3 of them).",
        "左右两边各坐着一只动物，食物不断升起；滑动把每一块扔给吃它的动物。扔错就结束（第23块）。",
        engine::ArabicShaper::Shape("حيوانان يجلسان يمين الممر ويساره، والطعام يصعد: 23 قطعة، ثم 3 أخرى."),
        engine::ArabicShaper::Shape("حُفظت الصورة: munchlane-20261226-105513.png (Pictures)"),
    };
    // Read straight from the files: every text attribute is a string the game may draw.
    const fs::path dir = fs::path(MUNCHLANE_SOURCE_DIR) / "assets" / "localization";
    for (const char* name : {"english.xml", "chinese.xml", "arabic.xml"}) {
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_file((dir / name).c_str())) << name;
        for (const pugi::xml_node entry : doc.child("root").children())
            if (const char* text = entry.attribute("text").value(); *text)
                texts.push_back(engine::ArabicShaper::Shape(text));
    }
    return texts;
}

TEST(PieceWidths, AddUpToTheWholeLineWithinAPixel) {
    const std::vector<std::string> texts = GameTexts();
    ASSERT_GT(texts.size(), 30u);
    int worst = 0, lines = 0;
    for (int size : {20, 24, 28, 34, 40, 64})
        for (bool bold : {false, true}) {
            engine::TextStyle style;
            style.pixelSize = size;
            style.bold = bold;
            // Wide enough never to wrap, so that every break opportunity is a join in the sum.
            style.wrapWidth = 1 << 20;
            engine::TextStyle whole = style;
            whole.wrapWidth = 0;
            for (const std::string& text : texts)
                for (const TextRenderer::Line& line : TextRenderer::Lines(text, style)) {
                    if (line.text.empty()) continue;
                    const auto drawn = TextRenderer::Render(line.text, whole);
                    ASSERT_TRUE(drawn);
                    const int off = std::abs(line.width - drawn->width());
                    EXPECT_LE(off, 1) << line.text << " at " << size << (bold ? " bold" : "");
                    worst = std::max(worst, off);
                    ++lines;
                }
        }
    std::cout << "pieces vs whole line: at most " << worst << " px apart over " << lines << " lines\n";
}

}  // namespace
