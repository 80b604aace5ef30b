#include "engine/ui/RectLayout.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/EnabledList.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {
namespace {

Canvas* CanvasOf(const GameObject* o) {
    Canvas* found = nullptr;
    for (; o; o = o->parent())
        if (Canvas* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

void PlaceRoot(Canvas& canvas) {
    Transform& t = canvas.gameObject()->transform();
    const float s = canvas.scaleFactor();
    const glm::vec2 screen(ScreenSize());
    t.hasRect = true;
    t.rect.anchorMin = t.rect.anchorMax = {0.0f, 0.0f};
    t.rect.pivot = {0.5f, 0.5f};
    t.rect.anchoredPosition = {0.0f, 0.0f};
    t.rect.sizeDelta = screen / s;
    t.localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    t.localScale = {s, s, 1.0f};
    if (t.parent())
        t.SetPosition({screen * 0.5f, 0.0f});
    else
        t.localPosition = {screen * 0.5f, t.localPosition.z};
    t.rect.synced = false;
}

void Place(Transform& t) {
    const Transform* parent = t.parent();
    const glm::vec4 p = parent && parent->hasRect ? RectLayout::LocalRect(*parent) : glm::vec4(0.0f);
    const glm::vec2 lo = glm::vec2(p.x, p.y) + glm::vec2(p.z, p.w) * t.rect.anchorMin;
    const glm::vec2 hi = glm::vec2(p.x, p.y) + glm::vec2(p.z, p.w) * t.rect.anchorMax;
    const glm::vec2 base = lo + (hi - lo) * t.rect.pivot;
    glm::vec2 local(t.localPosition);

    RectData& r = t.rect;
    if (r.synced && r.anchoredPosition == r.syncedAnchored && local != r.syncedLocal) r.anchoredPosition = local - base;
    local = base + r.anchoredPosition;
    t.localPosition.x = local.x;
    t.localPosition.y = local.y;
    r.synced = true;
    r.syncedAnchored = r.anchoredPosition;
    r.syncedLocal = local;
}

void PlaceTree(GameObject& o) {
    for (const auto& child : o.children()) {
        if (child->transform().hasRect) Place(child->transform());
        PlaceTree(*child);
    }
}

}  // namespace

glm::vec2 RectLayout::Size(const Transform& t) {
    const Transform* parent = t.parent();
    const glm::vec2 parentSize = parent && parent->hasRect ? Size(*parent) : glm::vec2(0.0f);
    return t.rect.sizeDelta + (t.rect.anchorMax - t.rect.anchorMin) * parentSize;
}

glm::vec4 RectLayout::LocalRect(const Transform& t) {
    const glm::vec2 size = Size(t);
    const glm::vec2 lo = -size * t.rect.pivot;
    return {lo.x, lo.y, size.x, size.y};
}

void RectLayout::Sync(Canvas& canvas) {
    PlaceRoot(canvas);
    PlaceTree(*canvas.gameObject());
}

void RectLayout::SyncAll() {
    for (const auto& e : EnabledList<Canvas>::entries())
        if (e.item->isRootCanvas()) Sync(*e.item);
}

void RectLayout::ScreenCorners(const Transform& t, glm::vec4 r, glm::vec2 out[4]) {
    const glm::mat4 m = t.localToWorldMatrix();
    const glm::vec2 local[4] = {{r.x, r.y}, {r.x + r.z, r.y}, {r.x + r.z, r.y + r.w}, {r.x, r.y + r.w}};
    for (int i = 0; i < 4; ++i) out[i] = glm::vec2(m * glm::vec4(local[i], 0.0f, 1.0f));
}

glm::vec4 RectLayout::ScreenRect(const GameObject& object) {
    if (Canvas* canvas = CanvasOf(&object)) Sync(*canvas);
    glm::vec2 c[4];
    ScreenCorners(object.transform(), LocalRect(object.transform()), c);
    glm::vec2 lo = c[0], hi = c[0];
    for (const glm::vec2& p : c) lo = glm::min(lo, p), hi = glm::max(hi, p);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

std::optional<glm::vec2> RectLayout::ScreenCentre(const GameObject& object) {
    if (!object.activeInHierarchy()) return std::nullopt;
    if (object.transform().hasRect && CanvasOf(&object)) {
        const glm::vec4 r = ScreenRect(object);
        return glm::vec2(r.x + r.z * 0.5f, r.y + r.w * 0.5f);
    }
    if (const Camera* camera = Camera::main())
        return glm::vec2(camera->WorldToScreenPoint(object.transform().position()));
    return std::nullopt;
}

bool RectLayout::Contains(const Transform& t, glm::vec2 screen) {
    const glm::mat4 inverse = glm::inverse(t.localToWorldMatrix());
    const glm::vec2 p(inverse * glm::vec4(screen, 0.0f, 1.0f));
    const glm::vec4 r = LocalRect(t);
    return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.z && p.y <= r.y + r.w;
}

}  // namespace engine::ui
