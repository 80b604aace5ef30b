#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/ScaledCopies.h"

struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Camera;
class Component;
class SpriteRenderer;
class Texture;

// Draws the world into an RGBA frame with SDL's software renderer: each enabled camera's
// background, then sprites and text meshes sorted by sorting order, then depth (far z
// first), then enable order; then the overlay (the UI canvases). The window shows this frame
// and screenshots read it, so headless and windowed runs draw the very same pixels.
// On demand (headless runs), a frame is drawn only when someone reads it. The SDL calls are
// recorded first: when they are those of the last frame, the frame is left as it is.
class RenderSystem final : public WorldModule {
  public:
    RenderSystem();
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    static RenderSystem* Current();

    void Render() override;
    void SetOnDemand(bool onDemand) { onDemand_ = onDemand; }

    // The last frame (drawn now if the world changed since and drawing is on demand).
    SDL_Surface* frame();
    SDL_Renderer* renderer() const { return renderer_; }
    glm::ivec2 size() const { return size_; }
    long long framesDrawn() const { return framesDrawn_; }
    // Whether the last drawn frame differs from the one before it.
    bool frameChanged() const { return changed_; }
    // The SDL calls that drew the current frame.
    const DrawList& drawList() const { return shown_; }
    void DrawFrame();

    // The memory that textures' copies made at their on-screen size may take (by default the
    // pixels of kScreensOfCopies frames); what they take now. Without them (for comparing)
    // every scaled copy is stretched as it is drawn, and the copies made are kept for later.
    static constexpr int kScreensOfCopies = 4;
    void SetScaledCopyBudget(std::size_t bytes);
    std::size_t scaledCopyBytes() const { return scaledBudget_.usedBytes; }
    void UseScaledCopies(bool use) { useScaledCopies_ = use; }

    // Drawn after the world, on top of it.
    using Overlay = std::function<void(RenderSystem&)>;
    void SetOverlay(Overlay overlay) { overlay_ = std::move(overlay); }

    // A textured quad; corners in screen pixels (bottom-left origin), in the order bottom-left,
    // bottom-right, top-right, top-left; uv = (u0, v0, u1, v1) with v measured bottom-up.
    void DrawQuad(Texture& texture, const glm::vec2 corners[4], glm::vec4 uv, Color tint);
    void FillQuad(const glm::vec2 corners[4], Color color);
    // A list of triangles (count a multiple of 3, at most kMaxTriangleVertices), same
    // conventions; a null texture fills with the tint.
    static constexpr int kMaxTriangleVertices = 192;
    void DrawTriangles(Texture* texture, const glm::vec2* positions, const glm::vec2* uvs, int count,
                       Color tint);

  private:
    struct Drawable {
        Component* item;
        bool isText;
        int order;
        float z;
        unsigned long long serial;
    };

    bool EnsureTarget();
    void Clear();
    void DrawWorld(const Camera& camera, bool first);
    // A sprite's screen corners and texture coordinates; false when it has nothing to draw.
    static bool SpriteQuad(const Camera& camera, const SpriteRenderer& r, glm::vec2 corners[4],
                           glm::vec4& uv);
    bool CoversScreen(const Camera& camera, const Drawable& d);
    void DrawSprite(const Camera& camera, const Drawable& d);
    void DrawTextMesh(const Camera& camera, const Drawable& d);
    void CopyAligned(Texture& texture, const glm::vec2 corners[4], glm::vec4 uv, Color tint);
    bool CopyFromScaledCopy(Texture& texture, const SDL_Rect& src, const SDL_FRect& dst,
                            SDL_RendererFlip flip, SDL_Color modulation, SDL_BlendMode blend);

    SDL_Surface* frame_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    glm::ivec2 size_{0, 0};
    bool onDemand_ = false;
    bool stale_ = true;
    long long framesDrawn_ = 0;
    DrawList list_, shown_;  // being recorded; what the frame shows
    bool targetFresh_ = true, changed_ = true;
    Overlay overlay_;
    ScaledCopyBudget scaledBudget_;
    std::optional<std::size_t> budgetSet_;
    bool useScaledCopies_ = true;
    std::vector<Drawable> drawables_;
    std::vector<Camera*> cameras_;
    RenderSystem* previous_ = nullptr;
};

}  // namespace engine
