/*
 * Finds the enabled rectangle under a press and calls "OnMouseDown" on its object's components.
 * PressAt() turns the screen point into a world point, Topmost() searches the list that OnEnable()
 * and OnDisable() maintain, and OverlapPoint() tests each candidate.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/EnabledList.h"
#include "engine/scene/TypeInfo.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(BoxCollider2D)

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& type) {
    type.Field("size", &BoxCollider2D::size).Field("offset", &BoxCollider2D::offset);
}

void BoxCollider2D::OnEnable() { EnabledList<BoxCollider2D>::Add(this); }
void BoxCollider2D::OnDisable() { EnabledList<BoxCollider2D>::Remove(this); }

bool BoxCollider2D::OverlapPoint(glm::vec2 world) const {
    // The point is moved into the object's own space, so rotation and scale need no separate
    // handling. A size.x of 2 with no offset covers local x from -1 to 1, edges included.
    const glm::mat4 inverse = glm::inverse(transform()->localToWorldMatrix());
    const glm::vec2 p = glm::vec2(inverse * glm::vec4(world, transform()->position().z, 1.0f)) - offset;
    return std::abs(p.x) <= size.x * 0.5f && std::abs(p.y) <= size.y * 0.5f;
}

BoxCollider2D* BoxCollider2D::Topmost(glm::vec2 world) {
    BoxCollider2D* best = nullptr;
    for (const auto& e : EnabledList<BoxCollider2D>::entries()) {
        BoxCollider2D* c = e.item;
        if (!c->OverlapPoint(world)) continue;
        // The camera looks down +z from in front: a smaller z is nearer; a later one wins ties.
        if (!best || c->transform()->position().z <= best->transform()->position().z) best = c;
    }
    return best;
}

bool BoxCollider2D::PressAt(glm::vec2 screen) {
    const Camera* camera = Camera::main();
    if (!camera) return false;
    BoxCollider2D* hit = Topmost(glm::vec2(camera->ScreenToWorldPoint({screen, 0.0f})));
    // A suspended world's objects take no presses.
    const World* world = hit ? hit->gameObject()->world() : nullptr;
    // A suspended object in front ends the search: the press does not go on to a collider behind
    // it.
    if (!hit || (world && !world->RunsNow(*hit->gameObject()))) return false;
    // Receivers are gathered before any call, because a handler may add or remove components and
    // so change the list being walked.
    std::vector<Component*> receivers;
    for (const auto& c : hit->gameObject()->components())
        if (c->isActiveAndEnabled() && c->Type().FindOperation("OnMouseDown")) receivers.push_back(c.get());
    for (Component* c : receivers) c->CallOperation("OnMouseDown");
    // The press counts as taken even if no component had the operation.
    return true;
}

}  // namespace engine
