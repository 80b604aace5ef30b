#include "DrawnFrame.h"

#include <cmath>

#include "engine/render/RenderSystem.h"

namespace drawn {

engine::Color Pixel(int x, int y) {
    engine::Texture2D one(1, 1);
    one.ReadPixels(x, y, 1, 1, 0, 0);
    return one.GetPixel(0, 0);
}

bool Near(engine::Color a, engine::Color b) {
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
    const glm::vec4 rect{0.0f, 0.0f, float(texture->width()), float(texture->height())};
    return engine::Sprite::Create(std::move(texture), rect, {0.5f, 0.5f}, pixelsPerUnit);
}

}  // namespace drawn
