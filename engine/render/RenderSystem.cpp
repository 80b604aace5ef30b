#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Debug.h"
#include "engine/core/Services.h"
#include "engine/render/Camera.h"
#include "engine/render/EnabledList.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/text/TextCache.h"

namespace engine {
namespace {

RenderSystem*& CurrentRender() { return Services::CurrentOf<RenderSystem>(); }

SDL_Color ToSdl(Color c) { return SDL_Color{c.R8(), c.G8(), c.B8(), c.A8()}; }

// How far a text mesh's block sits from its anchor point, as fractions of its size.
glm::vec2 AnchorOffset(TextAnchor a) {
    const int i = static_cast<int>(a);
    const float col = static_cast<float>(i % 3), row = static_cast<float>(i / 3);
    return {-0.5f * col, -1.0f + 0.5f * row};
}

}  // namespace

RenderSystem::RenderSystem() : previous_(CurrentRender()) {
    CurrentRender() = this;
    drawables_.reserve(256);
    cameras_.reserve(8);
}

RenderSystem::~RenderSystem() {
    if (renderer_) {
        Texture::ForgetUploads(renderer_);
        SDL_DestroyRenderer(renderer_);
    }
    if (frame_) SDL_FreeSurface(frame_);
    if (CurrentRender() == this) CurrentRender() = previous_;
}

RenderSystem* RenderSystem::Current() { return CurrentRender(); }

bool RenderSystem::EnsureTarget() {
    const glm::ivec2 want = ScreenSize();
    if (renderer_ && want == size_) return true;
    if (renderer_) {
        Texture::ForgetUploads(renderer_);
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (frame_) SDL_FreeSurface(frame_);
    frame_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, want.x), std::max(1, want.y), 32,
                                            Texture::kDrawPixelFormat);
    renderer_ = frame_ ? SDL_CreateSoftwareRenderer(frame_) : nullptr;
    if (!renderer_) {
        Debug::LogError(std::string("cannot make the software renderer: ") + SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    size_ = want;
    scaledBudget_.limitBytes =
        budgetSet_.value_or(std::size_t{kScreensOfCopies} * static_cast<std::size_t>(frame_->pitch) *
                            static_cast<std::size_t>(frame_->h));
    targetFresh_ = true;
    return true;
}

void RenderSystem::Render() {
    stale_ = true;
    if (!onDemand_) DrawFrame();
}

SDL_Surface* RenderSystem::frame() {
    if (stale_ || !frame_) DrawFrame();
    return frame_;
}

void RenderSystem::DrawFrame() {
    if (!EnsureTarget()) return;
    stale_ = false;
    ++framesDrawn_;
    list_.Reset();
    cameras_.clear();
    for (const auto& e : EnabledList<Camera>::entries()) cameras_.push_back(e.item);
    std::sort(cameras_.begin(), cameras_.end(),
              [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // The first camera's opaque background replaces the last frame: only without one is the
    // frame cleared.
    if (cameras_.empty()) Clear();
    for (const Camera* camera : cameras_) DrawWorld(*camera, camera == cameras_.front());

    if (overlay_) overlay_(*this);
    // The same calls as last time draw the same pixels: the frame holds them already.
    changed_ = targetFresh_ || !(list_ == shown_);
    if (!changed_) return;
    list_.Replay(renderer_);
    std::swap(list_, shown_);
    targetFresh_ = false;
}

void RenderSystem::Clear() { list_.Clear(SDL_Color{0, 0, 0, 255}); }

void RenderSystem::DrawWorld(const Camera& camera, bool first) {
    drawables_.clear();
    for (const auto& e : EnabledList<SpriteRenderer>::entries())
        drawables_.push_back(
            {e.item, false, e.item->sortingOrder, e.item->transform()->position().z, e.serial});
    for (const auto& e : EnabledList<TextMesh>::entries())
        drawables_.push_back(
            {e.item, true, e.item->sortingOrder, e.item->transform()->position().z, e.serial});
    // The camera looks along +z from in front: the farther (larger z) draws first.
    std::sort(drawables_.begin(), drawables_.end(), [](const Drawable& a, const Drawable& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.serial < b.serial;
    });

    // Under a sprite that covers the whole screen opaquely nothing shows: no background.
    if (drawables_.empty() || !CoversScreen(camera, drawables_.front())) {
        const Color bg = camera.backgroundColor;
        if (first && bg.A8() < 255) Clear();
        // An opaque background replaces what is under it: no need to blend a whole screen.
        list_.Fill(nullptr, ToSdl(bg), bg.A8() == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    for (const Drawable& d : drawables_) d.isText ? DrawTextMesh(camera, d) : DrawSprite(camera, d);
}

bool RenderSystem::SpriteQuad(const Camera& camera, const SpriteRenderer& r, glm::vec2 corners[4],
                              glm::vec4& uv) {
    if (!r.sprite || !r.sprite->texture) return false;
    const Sprite& s = *r.sprite;
    const glm::vec2 size = glm::vec2(s.rect.z, s.rect.w) / s.pixelsPerUnit;
    const glm::vec2 lo = -s.pivot * size;
    const glm::mat4 m = r.transform()->localToWorldMatrix();
    const glm::vec2 local[4] = {lo, {lo.x + size.x, lo.y}, lo + size, {lo.x, lo.y + size.y}};
    for (int i = 0; i < 4; ++i)
        corners[i] = glm::vec2(camera.WorldToScreenPoint(glm::vec3(m * glm::vec4(local[i], 0.0f, 1.0f))));
    const float tw = static_cast<float>(s.texture->width()), th = static_cast<float>(s.texture->height());
    uv = {s.rect.x / tw, s.rect.y / th, (s.rect.x + s.rect.z) / tw, (s.rect.y + s.rect.w) / th};
    return true;
}

void RenderSystem::DrawSprite(const Camera& camera, const Drawable& d) {
    const auto& r = static_cast<const SpriteRenderer&>(*d.item);
    glm::vec2 corners[4];
    glm::vec4 uv;
    if (SpriteQuad(camera, r, corners, uv)) DrawQuad(*r.sprite->texture, corners, uv, r.color);
}

bool RenderSystem::CoversScreen(const Camera& camera, const Drawable& d) {
    if (d.isText) return false;
    const auto& r = static_cast<const SpriteRenderer&>(*d.item);
    glm::vec2 c[4];
    glm::vec4 uv;
    if (r.color.A8() != 255 || !SpriteQuad(camera, r, c, uv)) return false;
    Texture& texture = *r.sprite->texture;
    if (!texture.opaque()) return false;
    const bool aligned = std::abs(c[1].y - c[0].y) < 0.01f && std::abs(c[2].x - c[1].x) < 0.01f;
    const float left = std::min(c[0].x, c[1].x), right = std::max(c[0].x, c[1].x);
    const float bottom = std::min(c[1].y, c[2].y), top = std::max(c[1].y, c[2].y);
    // The copy truncates its rectangle to whole pixels, as here: it must still reach every edge.
    const int x = static_cast<int>(left), w = static_cast<int>(right - left);
    const int y = static_cast<int>(static_cast<float>(size_.y) - top), h = static_cast<int>(top - bottom);
    return aligned && x <= 0 && y <= 0 && x + w >= size_.x && y + h >= size_.y;
}

void RenderSystem::DrawTextMesh(const Camera& camera, const Drawable& d) {
    const auto& t = static_cast<const TextMesh&>(*d.item);
    const glm::mat4 m = t.transform()->localToWorldMatrix();
    // Rasterise at the size the text covers on screen, so that it stays crisp.
    const float worldScale = glm::length(glm::vec3(m[1]));
    const float pixelsPerWorld = static_cast<float>(camera.pixelHeight()) / (2.0f * camera.viewHalfHeight());
    const float pixelsPerLocal = pixelsPerWorld * worldScale;
    const int pixelSize = static_cast<int>(std::lround(t.fontSize * t.characterSize * pixelsPerLocal));
    TextStyle style;
    style.pixelSize = pixelSize;
    const int column = static_cast<int>(t.anchor) % 3;
    style.align = column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
    style.ink = InkOf(t.color);
    Texture2D* tex = TextCache::Get(t.text, style);
    if (!tex || pixelsPerLocal <= 0.0f) return;
    const glm::vec2 size = glm::vec2(tex->width(), tex->height()) / pixelsPerLocal;
    const glm::vec2 lo = AnchorOffset(t.anchor) * size;
    const glm::vec2 local[4] = {lo, {lo.x + size.x, lo.y}, lo + size, {lo.x, lo.y + size.y}};
    glm::vec2 corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = glm::vec2(camera.WorldToScreenPoint(glm::vec3(m * glm::vec4(local[i], 0.0f, 1.0f))));
    DrawQuad(*tex, corners, {0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, t.color.a});
}

void RenderSystem::DrawQuad(Texture& texture, const glm::vec2 corners[4], glm::vec4 uv, Color tint) {
    if (tint.a <= 0.0f) return;
    const bool axisAligned =
        std::abs(corners[1].y - corners[0].y) < 0.01f && std::abs(corners[2].x - corners[1].x) < 0.01f;
    if (axisAligned) {
        CopyAligned(texture, corners, uv, tint);
        return;
    }
    SDL_Texture* tex = texture.GetOrUpload(renderer_);
    if (!tex) return;
    const SDL_Color c = ToSdl(tint);
    const float h = static_cast<float>(size_.y);
    // Texture rows run top-down, so v flips.
    const SDL_FPoint t[4] = {
        {uv.x, 1.0f - uv.y}, {uv.z, 1.0f - uv.y}, {uv.z, 1.0f - uv.w}, {uv.x, 1.0f - uv.w}};
    SDL_Vertex v[5];
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{{corners[i].x, h - corners[i].y}, c, t[i]};
    // The software renderer takes two triangles that form a screen-aligned rectangle for a
    // plain rectangle copy, which loses a quarter turn of the texture: such quads go as a fan
    // around their centre, drawn triangle by triangle.
    const bool quarterTurned =
        std::abs(corners[1].x - corners[0].x) < 0.01f && std::abs(corners[2].y - corners[1].y) < 0.01f;
    if (!quarterTurned) {
        static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
        list_.Geometry(tex, texture.serial(), v, 4, kIndices, 6);
        return;
    }
    const glm::vec2 mid = (corners[0] + corners[2]) * 0.5f;
    v[4] = SDL_Vertex{{mid.x, h - mid.y}, c, {(t[0].x + t[2].x) * 0.5f, (t[0].y + t[2].y) * 0.5f}};
    static const int kFan[12] = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
    list_.Geometry(tex, texture.serial(), v, 5, kFan, 12);
}

// Screen-aligned quads (the usual case: unturned sprites, all UI, text) go through the plain
// scaled copy, with flips for mirrored ones. SDL 2.26's own rectangle shortcut inside
// SDL_RenderGeometry crashes at some scale ratios (600x700 onto 960x1050), so it is not used.
void RenderSystem::CopyAligned(Texture& texture, const glm::vec2 c[4], glm::vec4 uv, Color tint) {
    const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
    SDL_Rect src;
    src.x = static_cast<int>(std::lround(uv.x * tw));
    src.w = static_cast<int>(std::lround(uv.z * tw)) - src.x;
    src.y = static_cast<int>(std::lround((1.0f - uv.w) * th));
    src.h = static_cast<int>(std::lround((1.0f - uv.y) * th)) - src.y;
    if (src.w <= 0 || src.h <= 0) return;
    const float left = std::min(c[0].x, c[1].x), right = std::max(c[0].x, c[1].x);
    const float bottom = std::min(c[1].y, c[2].y), top = std::max(c[1].y, c[2].y);
    const SDL_FRect dst{left, static_cast<float>(size_.y) - top, right - left, top - bottom};
    if (dst.w <= 0.0f || dst.h <= 0.0f) return;
    // A texture of one colour (a stretched white, tinted) is a filled rectangle, a fraction of
    // the cost of a scaled, tinted copy; both multiply the bytes the same way.
    if (texture.solid()) {
        const Color k = texture.solidColor();
        const auto mul = [](std::uint8_t a, std::uint8_t b) { return static_cast<Uint8>(a * b / 255); };
        const Uint8 alpha = mul(k.A8(), tint.A8());
        if (alpha == 0) return;
        list_.Fill(&dst,
                   SDL_Color{mul(k.R8(), tint.R8()), mul(k.G8(), tint.G8()), mul(k.B8(), tint.B8()), alpha},
                   alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        return;
    }
    const auto flip = static_cast<SDL_RendererFlip>((c[1].x < c[0].x ? SDL_FLIP_HORIZONTAL : 0) |
                                                    (c[2].y < c[1].y ? SDL_FLIP_VERTICAL : 0));
    // Opaque pixels replace what is under them: no blending.
    const SDL_BlendMode blend =
        texture.opaque() && tint.A8() == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (CopyFromScaledCopy(texture, src, dst, flip, ToSdl(tint), blend)) return;
    // Uploaded whole only when drawn whole (a picture drawn from its copies never is).
    if (SDL_Texture* tex = texture.GetOrUpload(renderer_))
        list_.Copy(tex, texture.serial(), src, dst, flip, ToSdl(tint), blend);
}

// A scaled or mirrored copy goes through a temporary surface in SDL at every draw; the
// texture's copy at that size and flip makes it a plain blit of the same pixels. The
// software renderer truncates each field of the destination to whole pixels: the copy is
// made at that size and placed there.
bool RenderSystem::CopyFromScaledCopy(Texture& texture, const SDL_Rect& src, const SDL_FRect& dst,
                                      SDL_RendererFlip flip, SDL_Color modulation, SDL_BlendMode blend) {
    const SDL_Rect at{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                      static_cast<int>(dst.h)};
    const bool scaled = at.w != src.w || at.h != src.h;
    constexpr int kLargestScaled = 0xFFFF;  // SDL refuses to scale to more
    if ((!scaled && flip == SDL_FLIP_NONE) || at.w <= 0 || at.h <= 0 || at.w > kLargestScaled ||
        at.h > kLargestScaled || !useScaledCopies_)
        return false;
    ScaledCopies::Key key{src, {at.w, at.h}, flip, {0, 0, at.w, at.h}};
    // A copy larger than the frame keeps only what lies on it (a background past the edges).
    if (static_cast<long long>(at.w) * at.h > static_cast<long long>(size_.x) * size_.y) {
        const SDL_Rect screen{0, 0, size_.x, size_.y};
        SDL_Rect visible;
        if (!SDL_IntersectRect(&at, &screen, &visible)) return false;
        key.part = {visible.x - at.x, visible.y - at.y, visible.w, visible.h};
    }
    const ScaledCopies::Copy copy = texture.GetOrScale(renderer_, key, scaledBudget_, framesDrawn_);
    if (!copy.texture) return false;
    const SDL_FRect place{static_cast<float>(at.x + key.part.x), static_cast<float>(at.y + key.part.y),
                          static_cast<float>(key.part.w), static_cast<float>(key.part.h)};
    list_.Copy(copy.texture, copy.serial, SDL_Rect{0, 0, key.part.w, key.part.h}, place, SDL_FLIP_NONE,
               modulation, blend);
    return true;
}

void RenderSystem::SetScaledCopyBudget(std::size_t bytes) {
    budgetSet_ = bytes;
    scaledBudget_.limitBytes = bytes;
    // Any copy over the new limit goes now, however recently drawn.
    if (renderer_) Texture::MakeRoom(renderer_, scaledBudget_, 0, framesDrawn_ + 1);
}

void RenderSystem::FillQuad(const glm::vec2 corners[4], Color color) {
    if (color.a <= 0.0f) return;
    const SDL_Color c = ToSdl(color);
    const float h = static_cast<float>(size_.y);
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{{corners[i].x, h - corners[i].y}, c, {0.0f, 0.0f}};
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    list_.Geometry(nullptr, 0, v, 4, kIndices, 6);
}

}  // namespace engine

namespace engine {

void RenderSystem::DrawTriangles(Texture* texture, const glm::vec2* positions, const glm::vec2* uvs,
                                 int count, Color tint) {
    if (tint.a <= 0.0f || count < 3) return;
    SDL_Texture* tex = texture ? texture->GetOrUpload(renderer_) : nullptr;
    if (texture && !tex) return;
    const SDL_Color c = ToSdl(tint);
    const float h = static_cast<float>(size_.y);
    SDL_Vertex v[kMaxTriangleVertices];
    const int n = std::min(count - count % 3, kMaxTriangleVertices);
    for (int i = 0; i < n; ++i)
        v[i] = SDL_Vertex{{positions[i].x, h - positions[i].y}, c, {uvs[i].x, 1.0f - uvs[i].y}};
    // One call per triangle: SDL cannot take a pair for a rectangle copy (see CopyAligned).
    for (int i = 0; i + 3 <= n; i += 3)
        list_.Geometry(tex, texture ? texture->serial() : 0, v + i, 3, nullptr, 0);
}

}  // namespace engine
