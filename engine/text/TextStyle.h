#pragma once
#include <cstddef>
#include <functional>

namespace engine {

enum class TextAlign { Left, Center, Right };

// How a string is rasterised: pixel size, weight, the width it wraps at (0: no wrapping)
// and how its lines align with each other.
struct TextStyle {
    int pixelSize = 32;
    bool bold = false;
    int wrapWidth = 0;
    TextAlign align = TextAlign::Left;

    bool operator==(const TextStyle&) const = default;
    std::size_t Hash() const {
        return std::hash<long long>{}((static_cast<long long>(pixelSize) << 36) ^
                                      (static_cast<long long>(wrapWidth) << 4) ^ (bold ? 8 : 0) ^
                                      static_cast<long long>(align));
    }
};

}  // namespace engine
