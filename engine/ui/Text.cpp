/*
 * Draws a string as one textured quad: the element's rectangle and scale give the pixel size and
 * wrap width, TextCache supplies a texture for that style, and the quad is aligned in local units,
 * then moved to screen pixels.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/render/RenderSystem.h"
#include "engine/text/TextCache.h"
#include "engine/ui/RectLayout.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(Text)

void Text::Describe(TypeBuilder<Text>& type) {
    type.Inherit<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap)
        .Field("bold", &Text::bold);
}

void Text::Draw(RenderSystem& target) const {
    if (text.empty()) return;
    const Transform& t = *transform();
    const glm::vec4 r = RectLayout::LocalRect(t);
    // Rasterise at the on-screen size so that glyphs stay crisp under the canvas scale.
    const float scale = glm::length(glm::vec3(t.localToWorldMatrix()[1]));
    // The texture size is divided by scale below, so zero must stop here.
    if (scale <= 0.0f) return;
    // The anchor counts along rows from the top: value 5 gives column 2, row 1, which is right,
    // middle.
    const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    TextStyle style;
    style.pixelSize = static_cast<int>(std::lround(static_cast<float>(fontSize) * scale));
    style.bold = bold;
    style.wrapWidth = wrap ? static_cast<int>(std::floor(r.z * scale)) : 0;
    style.align = column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
    const Color color = drawColor();
    style.ink = InkOf(color);
    Texture2D* tex = TextCache::Get(text, style);
    if (!tex) return;
    const glm::vec2 size = glm::vec2(tex->width(), tex->height()) / scale;
    const float x = r.x + (r.z - size.x) * 0.5f * static_cast<float>(column);
    // y grows upwards, so the top row takes all the spare height: text 40 high in a rectangle of
    // 100 is raised by 60, 30 or 0 for rows 0, 1 and 2.
    const float y = r.y + (r.w - size.y) * 0.5f * static_cast<float>(2 - row);
    glm::vec2 corners[4];
    RectLayout::ScreenCorners(t, {x, y, size.x, size.y}, corners);
    // Whole-pixel placement keeps the rasterised glyphs sharp.
    const glm::vec2 snap = glm::round(corners[0]) - corners[0];
    for (glm::vec2& c : corners) c += snap;
    target.DrawQuad(*tex, corners, {0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, color.a});
}

}  // namespace engine::ui
