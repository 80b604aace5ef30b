#pragma once
#include <functional>
#include <memory>

#include "engine/core/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {
class RenderSystem;
}

// Reading what the renderer drew, and making small textures to draw, for pixel tests.
namespace drawn {

// The colour of a pixel of the last frame (screen pixels, origin bottom-left).
engine::Color Pixel(int x, int y);
// Channels within 2/255 of each other.
bool Near(engine::Color a, engine::Color b);
// A texture painted by a function of the pixel (origin bottom-left).
std::shared_ptr<engine::Texture2D> Paint(int w, int h, const std::function<engine::Color(int x, int y)>& at);
// A whole-texture sprite, pivot centred.
std::shared_ptr<engine::Sprite> SpriteOf(std::shared_ptr<engine::Texture2D> texture,
                                         float pixelsPerUnit = 100.0f);

// How the frame just drawn differs from the same frame drawn again with every scaled copy
// stretched at its draw: bytes that differ, and by how much at most.
struct Difference {
    std::size_t bytes = 0;
    int worst = 0;
};
Difference AgainstStretchingEachDraw(engine::RenderSystem& render);

}  // namespace drawn
