/*
 * Finds the sample videos in the source tree and compares pixels of their decoded pictures with
 * the expected colours.
 */
#include "VideoTestSupport.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace video_samples {

const engine::Color kBars[8] = {{1, 1, 1, 1}, {1, 1, 0, 1}, {0, 1, 1, 1}, {0, 1, 0, 1},
                                {1, 0, 1, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}, {0, 0, 0, 1}};
const engine::Color kStrip = engine::Color::FromBytes(0x20, 0x28, 0x38, 0xFF);

std::string SamplePath(const char* relative) {
    return std::string(MUNCHLANE_SOURCE_DIR) + "/assets/" + relative;
}

// Reads the bytes in place, four to a pixel in R, G, B, A order, and steps rows by pitch, which
// may exceed w * 4. The clamp turns a fraction of 1.0 into the last pixel: at w = 320, x is 319
// and not 320.
engine::Color PixelAt(const engine::Texture& texture, float fx, float fyFromTop) {
    const SDL_Surface* s = texture.surface();
    const int x = std::clamp(static_cast<int>(fx * s->w), 0, s->w - 1);
    const int y = std::clamp(static_cast<int>(fyFromTop * s->h), 0, s->h - 1);
    const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return engine::Color::FromBytes(p[0], p[1], p[2], p[3]);
}

bool Close(engine::Color a, engine::Color b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

}  // namespace video_samples
