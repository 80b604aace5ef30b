#pragma once
#include <memory>
#include <string_view>

#include "engine/render/Texture.h"
#include "engine/text/TextStyle.h"

namespace engine {

// Rasterises a UTF-8 string white on transparent (the drawer tints it), exactly as given: no
// shaping or reordering here. Lines break at '\n' and, with a wrap width, between words or
// between CJK characters.
class TextRenderer {
  public:
    static std::shared_ptr<Texture2D> Render(std::string_view text, const TextStyle& style);
};

}  // namespace engine
