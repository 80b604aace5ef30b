#include "engine/ui/CanvasRenderer.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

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

// The component as a Graphic, or null. Whether a type is one is learnt once per type: a
// dynamic_cast costs more than the rest of a hit test, and the UI has a handful of types.
Graphic* AsGraphic(Component* c) {
    static std::vector<std::pair<const TypeInfo*, bool>> known;
    const TypeInfo* type = &c->Type();
    for (const auto& [t, graphic] : known)
        if (t == type) return graphic ? static_cast<Graphic*>(c) : nullptr;
    Graphic* g = dynamic_cast<Graphic*>(c);
    known.emplace_back(type, g != nullptr);
    return g;
}

// Walks in draw order and keeps the last hit: that one is drawn on top. Each object's matrix
// is its parent's times its own, made on the way down when a test or a shown child needs it.
void HitTree(const GameObject& o, const glm::mat4& parentToWorld, glm::vec2 screen, Graphic*& hit) {
    const Transform& t = o.transform();
    std::optional<glm::mat4> made;
    const auto toWorld = [&]() -> const glm::mat4& {
        if (!made) made = parentToWorld * t.localMatrix();
        return *made;
    };
    if (t.hasRect) {
        std::optional<bool> inside;
        for (const auto& c : o.components())
            if (Graphic* g = AsGraphic(c.get()); g && g->enabled() && g->raycastTarget) {
                if (!inside) inside = RectLayout::Contains(toWorld(), RectLayout::LocalRect(t), screen);
                if (*inside) hit = g;
            }
    }
    for (const auto& child : o.children())
        if (child->activeInHierarchy()) HitTree(*child, toWorld(), screen, hit);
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
        const GameObject& root = *canvas->gameObject();
        const Transform* above = root.transform().parent();
        if (root.activeInHierarchy())
            HitTree(root, above ? above->localToWorldMatrix() : glm::mat4(1.0f), screen, top);
        if (top) hit = top;
    }
    return hit;
}

}  // namespace engine::ui
