/*
 * Draws the texture, or a plain quad in the draw colour when there is none, over the element's
 * rectangle, whose corners are first taken to screen pixels.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/RenderSystem.h"
#include "engine/ui/RectLayout.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(RawImage)

void RawImage::Describe(TypeBuilder<RawImage>& type) {
    type.Inherit<Graphic>().Field("texture", &RawImage::texture);
}

void RawImage::Draw(RenderSystem& target) const {
    glm::vec2 corners[4];
    RectLayout::ScreenCorners(*transform(), RectLayout::LocalRect(*transform()), corners);
    if (texture)
        target.DrawQuad(*texture, corners, {0.0f, 0.0f, 1.0f, 1.0f}, drawColor());
    else
        target.FillQuad(corners, drawColor());
}

}  // namespace engine::ui
