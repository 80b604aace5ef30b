#include "engine/ui/RectLayout.h"

#include <algorithm>
#include <cstring>

#include "engine/Engine.h"
#include "engine/core/World.h"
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

// A child's rectangle (x, y, w, h) around its pivot, given its parent's size.
glm::vec4 RectIn(const Transform& t, glm::vec2 parentSize) {
    const glm::vec2 size = t.rect.sizeDelta + (t.rect.anchorMax - t.rect.anchorMin) * parentSize;
    const glm::vec2 lo = -size * t.rect.pivot;
    return {lo.x, lo.y, size.x, size.y};
}

// The rectangle children are placed in: the element's own, or none for an object that is not
// a UI element.
glm::vec4 ChildArea(const Transform& t) { return t.hasRect ? RectLayout::LocalRect(t) : glm::vec4(0.0f); }

// Places a UI element in its parent's rectangle p. An element placed before from the same
// parent rectangle, anchors, pivot, anchored and local position keeps its place untouched.
void Place(Transform& t, const glm::vec4& p) {
    RectData& r = t.rect;
    const glm::vec2 local(t.localPosition);
    const RectData::Placement now{p, r.anchorMin, r.anchorMax, r.pivot, r.anchoredPosition, local};
    static_assert(sizeof now == 14 * sizeof(float), "a placement compares as one block of floats");
    // Compared as bits: exact, and a fraction of working the place out again.
    if (r.synced && std::memcmp(&now, &r.placed, sizeof now) == 0) return;

    const glm::vec2 lo = glm::vec2(p.x, p.y) + glm::vec2(p.z, p.w) * r.anchorMin;
    const glm::vec2 hi = glm::vec2(p.x, p.y) + glm::vec2(p.z, p.w) * r.anchorMax;
    const glm::vec2 base = lo + (hi - lo) * r.pivot;
    if (r.synced && r.anchoredPosition == r.placed.anchored && local != r.placed.local)
        r.anchoredPosition = local - base;
    const glm::vec2 at = base + r.anchoredPosition;
    t.localPosition.x = at.x;
    t.localPosition.y = at.y;
    r.synced = true;
    r.placed = {p, r.anchorMin, r.anchorMax, r.pivot, r.anchoredPosition, at};
}

// Places the children of an object whose children's area is `area`, and theirs. Inactive
// children are skipped unless inactiveToo: nothing reads or draws them, and each is placed
// again, for the rectangle of the moment, by the first pass that finds it active.
void PlaceChildren(const GameObject& o, const glm::vec4& area, bool inactiveToo) {
    for (const auto& child : o.children()) {
        if (!inactiveToo && !child->activeInHierarchy()) continue;
        Transform& t = child->transform();
        if (t.hasRect) Place(t, area);
        if (child->children().empty()) continue;
        PlaceChildren(*child, t.hasRect ? RectIn(t, glm::vec2(area.z, area.w)) : glm::vec4(0.0f),
                      inactiveToo);
    }
}

// Places an element and the chain of its parents up to its canvas, active or not.
void PlaceChain(Transform& t, const GameObject& canvas) {
    Transform* parent = t.parent();
    if (t.gameObject() == &canvas || !parent) return;
    PlaceChain(*parent, canvas);
    if (t.hasRect) Place(t, ChildArea(*parent));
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
    const GameObject& root = *canvas.gameObject();
    const glm::vec2 sizeBefore = root.transform().rect.sizeDelta;
    PlaceRoot(canvas);
    // The tree is walked whole, inactive parts too, when:
    // - objects entered the world: an element the layout never saw has no last placement to
    //   tell a local move by, so each is placed as soon as it is there, as when it was loaded;
    // - the canvas changed size (the screen did): game code reads hidden elements' positions
    //   too (the ad view drifts its hidden tile), and they must be those of the new screen.
    const World* world = root.world();
    const bool inactiveToo = !world || canvas.inactivePlacedFor_ != world->objectsAdded() ||
                             root.transform().rect.sizeDelta != sizeBefore;
    if (world) canvas.inactivePlacedFor_ = world->objectsAdded();
    PlaceChildren(root, LocalRect(root.transform()), inactiveToo);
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
    if (Canvas* canvas = CanvasOf(&object)) {
        Sync(*canvas);
        // Placing is not a change the caller sees: the element is where its inputs put it.
        if (!object.activeInHierarchy())
            PlaceChain(const_cast<Transform&>(object.transform()), *canvas->gameObject());
    }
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
    return Contains(t.localToWorldMatrix(), LocalRect(t), screen);
}

bool RectLayout::Contains(const glm::mat4& localToWorld, glm::vec4 r, glm::vec2 screen) {
    const glm::vec2 p(glm::inverse(localToWorld) * glm::vec4(screen, 0.0f, 1.0f));
    return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.z && p.y <= r.y + r.w;
}

}  // namespace engine::ui
