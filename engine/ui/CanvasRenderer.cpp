#include "engine/ui/CanvasRenderer.h"

#include <algorithm>

#include "engine/render/EnabledList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectLayout.h"

namespace engine::ui {
namespace {

void DrawTree(const GameObject& o, RenderSystem& target) {
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components())
        if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->enabled()) g->Draw(target);
    for (const auto& child : o.children()) DrawTree(*child, target);
}

// Walks in draw order and keeps the last hit: that one is drawn on top.
void HitTree(const GameObject& o, glm::vec2 screen, Graphic*& hit) {
    if (!o.activeInHierarchy()) return;
    if (o.transform().hasRect)
        for (const auto& c : o.components())
            if (auto* g = dynamic_cast<Graphic*>(c.get());
                g && g->enabled() && g->raycastTarget && RectLayout::Contains(o.transform(), screen))
                hit = g;
    for (const auto& child : o.children()) HitTree(*child, screen, hit);
}

}  // namespace

const std::vector<Canvas*>& CanvasRenderer::Ordered() {
    static std::vector<Canvas*> ordered;
    ordered.clear();
    for (const auto& e : EnabledList<Canvas>::entries())
        if (e.item->isRootCanvas()) ordered.push_back(e.item);
    // Entries come in enable order; an insertion sort keeps it among equal sorting orders
    // (and, unlike std::stable_sort, needs no buffer).
    for (size_t i = 1; i < ordered.size(); ++i)
        for (size_t j = i; j > 0 && ordered[j - 1]->sortingOrder > ordered[j]->sortingOrder; --j)
            std::swap(ordered[j - 1], ordered[j]);
    return ordered;
}

void CanvasRenderer::Draw(RenderSystem& target) {
    for (Canvas* canvas : Ordered()) {
        RectLayout::Sync(*canvas);
        DrawTree(*canvas->gameObject(), target);
    }
}

Graphic* CanvasRenderer::Raycast(glm::vec2 screen) {
    Graphic* hit = nullptr;
    for (Canvas* canvas : Ordered()) {
        RectLayout::Sync(*canvas);
        Graphic* top = nullptr;
        HitTree(*canvas->gameObject(), screen, top);
        if (top) hit = top;
    }
    return hit;
}

}  // namespace engine::ui
