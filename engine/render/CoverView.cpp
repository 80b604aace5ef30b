/*
 * Each frame, works out the main camera's view rectangle and the sprite's unscaled rectangle, and
 * sets the uniform scale at which the second covers the first. LateUpdate gathers the sizes and
 * ScaleToCover does the arithmetic.
 */
#include "engine/render/CoverView.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CoverView)

void CoverView::Describe(TypeBuilder<CoverView>&) {}

float CoverView::ScaleToCover(glm::vec4 r, glm::vec2 position, glm::vec2 viewCentre, glm::vec2 viewHalfSize) {
    // Each view edge must lie within the sprite's edge on that side, scaled about the position.
    const glm::vec2 lo = viewCentre - viewHalfSize - position;
    const glm::vec2 hi = viewCentre + viewHalfSize - position;
    // Starting at 1 means the sprite is never shrunk.
    float scale = 1.0f;
    const auto need = [&scale](float viewEdge, float spriteEdge) {
        // A sprite edge at -5 and a view edge at -6 need -6 / -5 = 1.2. An edge level with the
        // position is passed over: scaling cannot move it, and the division would be by zero.
        if (spriteEdge != 0.0f && viewEdge / spriteEdge > scale) scale = viewEdge / spriteEdge;
    };
    need(lo.x, r.x);
    need(lo.y, r.y);
    need(hi.x, r.x + r.z);
    need(hi.y, r.y + r.w);
    return scale;
}

void CoverView::LateUpdate() {
    const SpriteRenderer* renderer = GetComponent<SpriteRenderer>();
    const Camera* camera = Camera::main();
    if (!renderer || !renderer->sprite || !camera) return;
    const Sprite& s = *renderer->sprite;
    const glm::vec2 size = s.nativeSize() / s.pixelsPerUnit;
    // Built from the sprite's own size, not its current scale, so growth does not build up from
    // frame to frame. A 10 x 20 sprite with its pivot at 0.5, 0.5 gives (-5, -10, 10, 20).
    const glm::vec4 rect(-s.pivot * size, size);
    const float halfHeight = camera->viewHalfHeight();
    const glm::vec2 half(halfHeight * static_cast<float>(camera->pixelWidth()) /
                             static_cast<float>(std::max(1, camera->pixelHeight())),
                         halfHeight);
    const float scale = ScaleToCover(rect, glm::vec2(transform()->position()),
                                     glm::vec2(camera->transform()->position()), half);
    transform()->localScale = {scale, scale, 1.0f};
}

}  // namespace engine
