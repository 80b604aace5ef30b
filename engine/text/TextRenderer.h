#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/text/TextStyle.h"

namespace engine {

// Rasterises a UTF-8 string in the style's ink on transparent, exactly as given: no shaping or
// reordering here (right-to-left text comes shaped, in visual order). Bad UTF-8 draws as
// U+FFFD. Lines break at line ends and, with a wrap width, where the Unicode line breaking
// algorithm allows (LineBreaker).
class TextRenderer {
  public:
    static std::shared_ptr<Texture2D> Render(std::string_view text, const TextStyle& style);

    // The lines Render draws, in UTF-8 (a right-to-left line in visual order), and the width
    // each was measured at when breaking.
    struct Line {
        std::string text;
        int width = 0;
    };
    static std::vector<Line> Lines(std::string_view text, const TextStyle& style);
};

}  // namespace engine
