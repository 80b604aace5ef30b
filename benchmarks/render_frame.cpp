// Frame cost of the showcase scene on the software renderer at 720x1280, against bare SDL
// drawing the same sprites, images and texts into the same kind of target; and the heap
// allocations of a steady frame (target: none).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/text/TextCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Presentation.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "support/AllocationCounter.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct ShowcaseEngine {
    ShowcaseEngine() {
        engine::Debug::SetEcho(false);
        engine::Resources::SetRoot(MUNCHLANE_SOURCE_DIR "/assets");
        e.SetScreenSize({720, 1280});
        engine::ui::Presentation::Install(e);
        e.scenes().LoadSceneList();
        e.scenes().LoadSceneNow("showcase");
        for (int i = 0; i < 30; ++i) e.Step(kDt);  // textures uploaded, texts rasterised
    }
    engine::Engine e;
};

void BM_ShowcaseFrame(benchmark::State& state) {
    ShowcaseEngine s;
    // Read after the 30 warm-up steps, so loading isn't charged to the frames. The count covers
    // operator new on every thread.
    const auto before = bench::AllocationCount();
    for (auto _ : state) s.e.Step(kDt);
    const auto allocations = bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ShowcaseFrame)->Unit(benchmark::kMillisecond);

// The showcase's quads, taken once from the laid-out scene, drawn with nothing but SDL.
class BareScene {
  public:
    // Sprites are gathered first and UI second, and Draw() paints in that order, so the UI lands
    // on top. All positions are fixed here as y-up screen pixels; Draw() never goes back to the
    // engine.
    explicit BareScene(ShowcaseEngine& s) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        const engine::Camera* camera = engine::Camera::main();
        background_ = camera->backgroundColor;
        std::vector<engine::SpriteRenderer*> sprites;
        s.e.world().FindObjectsOfType(sprites);
        for (engine::SpriteRenderer* r : sprites) {
            const engine::Sprite& sp = *r->sprite;
            // Pixels to world units, with the pivot as a fraction of the size: a 100x50 rect at
            // 100 pixels per unit with pivot (0.5, 0.5) gives size (1, 0.5) and lo (-0.5, -0.25).
            const glm::vec2 size = glm::vec2(sp.rect.z, sp.rect.w) / sp.pixelsPerUnit, lo = -sp.pivot * size;
            const glm::mat4 m = r->transform()->localToWorldMatrix();
            glm::vec2 c[4];
            // Corner order is bottom-left, bottom-right, top-right, top-left. Add() relies on it
            // for its edge tests, flips and texture coordinates.
            const glm::vec2 local[4] = {lo, {lo.x + size.x, lo.y}, lo + size, {lo.x, lo.y + size.y}};
            for (int i = 0; i < 4; ++i)
                c[i] = glm::vec2(camera->WorldToScreenPoint(glm::vec3(m * glm::vec4(local[i], 0, 1))));
            Add(*sp.texture, c, r->color);
        }
        for (const auto& root : s.e.world().roots())
            if (root->GetComponent<engine::ui::Canvas>()) AddUi(*root);
    }
    ~BareScene() {
        // Textures go before the renderer, since destroying the renderer would free them too. The
        // surface goes last: a software renderer draws into it but doesn't own it.
        for (auto& [texture, uploaded] : uploads_) SDL_DestroyTexture(uploaded);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    void Draw() {
        static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawColor(renderer_, background_.R8(), background_.G8(), background_.B8(), 255);
        // With blending off the fill overwrites the target; it is turned on again for the quads.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        for (const Quad& q : quads_) {
            // Rotated or skewed quads can't be expressed as a plain copy, so they go through as
            // two triangles, tinted by their vertex colours.
            if (!q.aligned) {
                SDL_RenderGeometry(renderer_, q.texture, q.v, 4, kIndices, 6);
                continue;
            }
            // Screen-aligned quads as a bare SDL program draws them: a scaled copy.
            const SDL_Color& c = q.v[0].color;
            // The tint is state kept on the texture, and several quads may share one, so it is set
            // again before each copy.
            SDL_SetTextureColorMod(q.texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(q.texture, c.a);
            if (q.flip)
                SDL_RenderCopyExF(renderer_, q.texture, nullptr, &q.dst, 0.0, nullptr, q.flip);
            else
                SDL_RenderCopyF(renderer_, q.texture, nullptr, &q.dst);
        }
        // SDL queues draw calls; without the flush the pixel work could fall outside the timed
        // iteration.
        SDL_RenderFlush(renderer_);
    }
    size_t quadCount() const { return quads_.size(); }

  private:
    struct Quad {
        SDL_Texture* texture;
        SDL_Vertex v[4];
        bool aligned;
        SDL_FRect dst;
        SDL_RendererFlip flip;
    };
    // Takes corners in y-up screen pixels and stores both forms of the quad, vertices and
    // destination rectangle. Draw() picks one by the aligned flag.
    void Add(engine::Texture& texture, const glm::vec2 c[4], engine::Color tint) {
        // A reference into the map: a texture seen for the first time gets a null entry, which the
        // upload below fills in. Later quads reuse it.
        SDL_Texture*& uploaded = uploads_[&texture];
        if (!uploaded) {
            uploaded = SDL_CreateTextureFromSurface(renderer_, texture.surface());
            SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(uploaded, SDL_ScaleModeLinear);  // as the engine draws
        }
        // Aligned means the bottom edge is level and the right edge upright to within 0.01 pixel.
        // A quarter turn fails both tests and is drawn as geometry.
        Quad q{uploaded,
               {},
               std::abs(c[1].y - c[0].y) < 0.01f && std::abs(c[2].x - c[1].x) < 0.01f,
               {},
               SDL_FLIP_NONE};
        // SDL's y grows downwards, so the top edge is taken from the height: corners at y 100 and
        // 300 give dst.y = 1280 - 300 = 980 and a height of 200.
        const float left = std::min(c[0].x, c[1].x), top = std::max(c[1].y, c[2].y);
        q.dst = {left, 1280.0f - top, std::abs(c[1].x - c[0].x), std::abs(c[2].y - c[1].y)};
        // Mirrored quads have their corners swapped, but dst must keep a positive size. With x
        // running from 400 to 300, left is 300, the width 100, and the mirroring survives only as
        // a horizontal flip.
        q.flip = static_cast<SDL_RendererFlip>((c[1].x < c[0].x ? SDL_FLIP_HORIZONTAL : 0) |
                                               (c[2].y < c[1].y ? SDL_FLIP_VERTICAL : 0));
        const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int i = 0; i < 4; ++i)
            q.v[i] = {{c[i].x, 1280.0f - c[i].y}, {tint.R8(), tint.G8(), tint.B8(), tint.A8()}, uv[i]};
        quads_.push_back(q);
    }
    // Depth first, parent before children, so children are painted over it. An inactive object
    // drops its whole subtree.
    void AddUi(const engine::GameObject& o) {
        if (!o.activeInHierarchy()) return;
        const engine::Transform& t = o.transform();
        glm::vec2 c[4];
        engine::ui::RectLayout::ScreenCorners(t, engine::ui::RectLayout::LocalRect(t), c);
        if (auto* image = o.GetComponent<engine::ui::Image>(); image && image->sprite)
            Add(*image->sprite->texture, c, image->color);
        if (auto* raw = o.GetComponent<engine::ui::RawImage>(); raw && raw->texture)
            Add(*raw->texture, c, raw->color);
        if (auto* text = o.GetComponent<engine::ui::Text>()) {
            engine::TextStyle style;
            style.pixelSize = text->fontSize;
            style.bold = text->bold;
            if (engine::Texture2D* raster = engine::TextCache::Get(text->text, style)) {
                const glm::vec2 size(raster->width(), raster->height());
                // Text keeps its raster's own size instead of filling the rect: a 200x40 raster
                // with c[0] at (100, 500) reaches to (300, 540).
                const glm::vec2 q[4] = {c[0], c[0] + glm::vec2(size.x, 0), c[0] + size,
                                        c[0] + glm::vec2(0, size.y)};
                Add(*raster, q, text->color);
            }
        }
        for (const auto& child : o.children()) AddUi(*child);
    }

    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    engine::Color background_;
    std::vector<Quad> quads_;
    // Owns the SDL textures; the quads only borrow them.
    std::map<engine::Texture*, SDL_Texture*> uploads_;
};

void BM_BareSdlFrame(benchmark::State& state) {
    ShowcaseEngine s;
    BareScene bare(s);
    // One untimed draw first, so first-use costs stay out of the loop.
    bare.Draw();
    for (auto _ : state) bare.Draw();
    state.counters["quads"] = static_cast<double>(bare.quadCount());
}
BENCHMARK(BM_BareSdlFrame)->Unit(benchmark::kMillisecond);

// Prints the usual table, then the engine-to-bare ratio of CPU time per frame.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // Aggregate rows such as mean or median are left out. With repetitions, the last run of a
        // name wins.
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration) cpu_[r.benchmark_name()] = r.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // The names must match exactly. Options such as MinTime add a suffix to the reported name,
        // and the ratio would then silently vanish, as it does when a filter leaves one benchmark
        // out. Both must also use the same time unit, as the times are in each run's own.
        const auto engineTime = cpu_.find("BM_ShowcaseFrame"), bareTime = cpu_.find("BM_BareSdlFrame");
        if (engineTime != cpu_.end() && bareTime != cpu_.end() && bareTime->second > 0)
            std::printf("showcase frame / bare SDL frame CPU time: %.3f (target <= 1.3)\n",
                        engineTime->second / bareTime->second);
    }

  private:
    std::map<std::string, double> cpu_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
