/*
 * Draws a sprite, or a plain colour when there is no texture, over the element's rectangle. Draw
 * first finds the local rectangle and texture coordinates, then narrows both together for a
 * partial fill, and converts to screen positions last. A partial radial fill takes its own path,
 * as triangles built from RadialFan's outline.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/RenderSystem.h"
#include "engine/ui/RectLayout.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(Image)

void Image::Describe(TypeBuilder<Image>& type) {
    type.Inherit<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount)
        .Field("preserveAspect", &Image::preserveAspect)
        .Op("SetNativeSize", &Image::SetNativeSize);
}

void Image::SetNativeSize() {
    if (!sprite) return;
    Transform& t = *transform();
    t.hasRect = true;
    // Bringing the anchors together removes any stretch with the parent, so sizeDelta alone gives
    // the size.
    t.rect.anchorMax = t.rect.anchorMin;
    t.rect.sizeDelta = sprite->nativeSize();
}

namespace {

// Fan of a clockwise radial fill starting at the origin side (0 bottom, 1 right, 2 top,
// 3 left): the start point, every rectangle corner the sweep passes, the end point.
int RadialFan(glm::vec4 r, int origin, float amount, glm::vec2* points) {
    constexpr float kPi = std::numbers::pi_v<float>;
    const glm::vec2 centre(r.x + r.z * 0.5f, r.y + r.w * 0.5f);
    const glm::vec2 half(r.z * 0.5f, r.w * 0.5f);
    // Origins 0 to 3 give -90, 0, 90 and 180 degrees; values outside that range are clamped.
    const float start = -kPi / 2.0f + static_cast<float>(std::clamp(origin, 0, 3)) * (kPi / 2.0f);
    const float sweep = amount * 2.0f * kPi;
    // Follows a ray from the centre to the nearer side. With half sizes 50 and 25 at 45 degrees,
    // the distances are about 70.7 and 35.4, so the point is 25 right and 25 up. The 1e9 stands in
    // for a side the ray runs parallel to.
    auto onEdge = [&](float a) {
        const glm::vec2 d(std::cos(a), std::sin(a));
        const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f;
        const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f;
        return centre + d * std::min(tx, ty);
    };
    float deltas[4];
    int corners = 0;
    const glm::vec2 signs[4] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    for (const glm::vec2& s : signs) {
        const float a = std::atan2(s.y * half.y, s.x * half.x);
        // The clockwise angle from the start to this corner; adding two turns keeps fmod's input
        // positive. On a square filled from the bottom, the corners come out at 225, 135, 45 and
        // 315 degrees, so a half fill passes the ones at 45 and 135.
        const float delta = std::fmod(start - a + 4.0f * kPi, 2.0f * kPi);
        // A corner exactly at the start or end is left out, since that point is added anyway.
        if (delta > 0.0f && delta < sweep) deltas[corners++] = delta;
    }
    // At most four corners: a plain insertion sort (GCC 12 misreads std::sort on this array at -O2).
    for (int i = 1; i < corners; ++i)
        for (int j = i; j > 0 && deltas[j - 1] > deltas[j]; --j) std::swap(deltas[j - 1], deltas[j]);
    // points needs room for six: the start, up to four corners and the end.
    int n = 0;
    points[n++] = onEdge(start);
    for (int i = 0; i < corners; ++i) points[n++] = onEdge(start - deltas[i]);
    points[n++] = onEdge(start - sweep);
    return n;
}

}  // namespace

void Image::Draw(RenderSystem& target) const {
    const Transform& t = *transform();
    glm::vec4 r = RectLayout::LocalRect(t);
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
    Texture* texture = sprite && sprite->texture ? sprite->texture.get() : nullptr;
    if (texture) {
        const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
        const glm::vec4 s = sprite->rect;
        // uv holds two opposite corners, not a corner and a size: a 32 by 32 sprite at (64, 0) in
        // a 128 by 64 texture gives 0.5, 0, 0.75, 0.5.
        uv = {s.x / tw, s.y / th, (s.x + s.z) / tw, (s.y + s.w) / th};
        if (preserveAspect && s.z > 0.0f && s.w > 0.0f) {
            // The smaller ratio fits the whole sprite: 50 by 50 in 200 by 100 scales by 2 to 100
            // by 100, moved in 50 from the left.
            const float scale = std::min(r.z / s.z, r.w / s.w);
            const glm::vec2 fit(s.z * scale, s.w * scale);
            r = {r.x + (r.z - fit.x) * 0.5f, r.y + (r.w - fit.y) * 0.5f, fit.x, fit.y};
        }
    }
    const Color c = drawColor();
    if (type == ImageType::Filled) {
        const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
        if (amount <= 0.0f) return;
        // A full radial fill goes on to the linear code, which at amount 1 keeps the whole
        // rectangle.
        if (fillMethod == FillMethod::Radial360 && amount < 1.0f) {
            glm::vec2 fan[6];
            const int n = RadialFan(r, fillOrigin, amount, fan);
            // Six outline points make at most five triangles, hence 15 vertices.
            glm::vec2 pos[15], tex[15];
            const glm::vec2 centre(r.x + r.z * 0.5f, r.y + r.w * 0.5f);
            const glm::mat4 m = t.localToWorldMatrix();
            auto toUv = [&](glm::vec2 p) {
                return glm::vec2(uv.x + (p.x - r.x) / r.z * (uv.z - uv.x),
                                 uv.y + (p.y - r.y) / r.w * (uv.w - uv.y));
            };
            auto toScreen = [&](glm::vec2 p) { return glm::vec2(m * glm::vec4(p, 0.0f, 1.0f)); };
            int k = 0;
            for (int i = 0; i + 1 < n; ++i) {
                for (glm::vec2 p : {centre, fan[i], fan[i + 1]}) pos[k] = toScreen(p), tex[k] = toUv(p), ++k;
            }
            target.DrawTriangles(texture, pos, tex, k, c);
            return;
        }
        const bool horizontal = fillMethod == FillMethod::Horizontal;
        const bool fromFar = fillOrigin == 1;
        // These are references, so the changes below write straight into r and uv.
        float& pos = horizontal ? r.x : r.y;
        float& len = horizontal ? r.z : r.w;
        float& u0 = horizontal ? uv.x : uv.y;
        float& u1 = horizontal ? uv.z : uv.w;
        if (fromFar) {
            // Filling a quarter of a 200 wide rectangle from the far side moves its start by 150
            // and trims u0 by the same share, so the picture is uncovered rather than squeezed.
            pos += len * (1.0f - amount);
            u0 = u1 - (u1 - u0) * amount;
        } else {
            u1 = u0 + (u1 - u0) * amount;
        }
        // Shortened last, because the far-side shift needs the full length.
        len *= amount;
    }
    glm::vec2 corners[4];
    RectLayout::ScreenCorners(t, r, corners);
    if (texture)
        target.DrawQuad(*texture, corners, uv, c);
    else
        target.FillQuad(corners, c);
}

}  // namespace engine::ui
