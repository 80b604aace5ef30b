/*
 * A float colour value with conversions to and from 8-bit channels. Floats may leave 0..1 in
 * between, as the product does not clamp; the range is enforced only when a byte is asked for.
 */
#pragma once
#include <cstdint>
#include <string_view>

#include "engine/core/Parsed.h"

namespace engine {

// Linear RGBA, each channel 0..1.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    static Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    std::uint8_t R8() const { return Byte(r); }
    std::uint8_t G8() const { return Byte(g); }
    std::uint8_t B8() const { return Byte(b); }
    std::uint8_t A8() const { return Byte(a); }
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Compares the floats exactly, without a tolerance.
    bool operator==(const Color&) const = default;

    // "#rrggbb", "#rrggbbaa" or four floats "r g b a" (three: alpha 1).
    static Parsed<Color> Parse(std::string_view text);

    static Color White() { return {1, 1, 1, 1}; }
    static Color Black() { return {0, 0, 0, 1}; }
    static Color Clear() { return {0, 0, 0, 0}; }

private:
    // Clamps before the cast, then rounds to nearest by adding 0.5: a channel of 0.5 becomes 127.5
    // + 0.5 = 128, and 2.0 becomes 255.
    static std::uint8_t Byte(float v) {
        const float c = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
        return static_cast<std::uint8_t>(c * 255.0f + 0.5f);
    }
};

}  // namespace engine
