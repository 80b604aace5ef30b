#pragma once
#include <cstddef>
#include <functional>

#include "engine/core/Color.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

// How a string is rasterised: pixel size, weight, the width it wraps at (0: no wrapping),
// how its lines align with each other, and its colour (0xRRGGBB; opacity is applied at the
// draw), so that drawing it needs no tinting.
struct TextStyle {
    int pixelSize = 32;
    bool bold = false;
    int wrapWidth = 0;
    TextAlign align = TextAlign::Left;
    unsigned ink = 0xFFFFFF;

    bool operator==(const TextStyle&) const = default;
    std::size_t Hash() const {
        return std::hash<long long>{}((static_cast<long long>(pixelSize) << 36) ^
                                      (static_cast<long long>(wrapWidth) << 4) ^ (bold ? 8 : 0) ^
                                      static_cast<long long>(align) ^ (static_cast<long long>(ink) << 12));
    }
};

// The ink of a colour (its opacity is left to the draw).
inline unsigned InkOf(Color c) {
    return (static_cast<unsigned>(c.R8()) << 16) | (static_cast<unsigned>(c.G8()) << 8) | c.B8();
}

}  // namespace engine
