/*
 * Helpers for checking drawn pictures: reading and comparing pixels, painting test textures and
 * measuring how scaled copies differ from direct stretching.
 */
#include "DrawnFrame.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/render/RenderSystem.h"

namespace drawn {

engine::Color Pixel(int x, int y) {
    engine::Texture2D one(1, 1);
    one.ReadPixels(x, y, 1, 1, 0, 0);
    return one.GetPixel(0, 0);
}

bool Near(engine::Color a, engine::Color b) {
    // Allows for rounding in 8-bit channels: two steps apart still match, three do not.
    const float eps = 2.5f / 255.0f;
    return std::abs(a.r - b.r) <= eps && std::abs(a.g - b.g) <= eps && std::abs(a.b - b.b) <= eps &&
           std::abs(a.a - b.a) <= eps;
}

std::shared_ptr<engine::Texture2D> Paint(int w, int h, const std::function<engine::Color(int x, int y)>& at) {
    auto t = std::make_shared<engine::Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, at(x, y));
    t->Apply();
    return t;
}

std::shared_ptr<engine::Sprite> SpriteOf(std::shared_ptr<engine::Texture2D> texture, float pixelsPerUnit) {
    // Read before the move below, which leaves the pointer empty.
    const glm::vec4 rect{0.0f, 0.0f, float(texture->width()), float(texture->height())};
    return engine::Sprite::Create(std::move(texture), rect, {0.5f, 0.5f}, pixelsPerUnit);
}

namespace {
std::vector<std::uint8_t> Bytes(SDL_Surface* s) {
    std::vector<std::uint8_t> out;
    for (int y = 0; y < s->h; ++y) {
        // Rows are copied one by one because the pitch may be wider than the visible 4 bytes per
        // pixel.
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        out.insert(out.end(), row, row + s->w * 4);
    }
    return out;
}
}  // namespace

Difference AgainstStretchingEachDraw(engine::RenderSystem& render) {
    // The caller must have drawn a frame already. Its bytes are copied because the next DrawFrame
    // replaces them.
    const std::vector<std::uint8_t> drawn = Bytes(render.frame());
    render.UseScaledCopies(false);
    render.DrawFrame();
    const std::vector<std::uint8_t> stretched = Bytes(render.frame());
    // Scaled copies end up switched on, but the frame still holds the stretched picture.
    render.UseScaledCopies(true);
    Difference d;
    for (std::size_t i = 0; i < drawn.size(); ++i)
        if (drawn[i] != stretched[i])
            ++d.bytes, d.worst = std::max(d.worst, std::abs(drawn[i] - stretched[i]));
    return d;
}

}  // namespace drawn
