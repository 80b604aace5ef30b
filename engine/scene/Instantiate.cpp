/*
 * Copies object trees and hands them to a world. CloneTree works in two passes: CopyObjects builds
 * the objects and components and notes which copy stands for which original, then the described
 * fields are copied with that map at hand to redirect references. PlaceInWorld checks required
 * references before the world takes the tree.
 */
#include "engine/scene/Instantiate.h"

#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeInfo.h"

namespace engine {
namespace {

// Readers of the result cast it straight to the field's type, so an entry must pair an original
// with a copy of the same type.
class MapContext final : public CopyContext {
  public:
    std::unordered_map<const Object*, Object*> map;
    Object* Map(Object* original) const override {
        auto it = map.find(original);
        return it == map.end() ? original : it->second;
    }
};

struct PendingCopy {
    Component* dst;
    const Component* src;
};

std::unique_ptr<GameObject> CopyObjects(const GameObject& o, MapContext& ctx,
                                        std::vector<PendingCopy>& comps) {
    auto copy = std::make_unique<GameObject>(o.name);
    ctx.map[&o] = copy.get();
    // The transform gets its own entry because a field may refer to it directly rather than to its
    // object.
    ctx.map[&o.transform()] = &copy->transform();
    const Transform& t = o.transform();
    Transform& ct = copy->transform();
    ct.localPosition = t.localPosition;
    ct.localRotation = t.localRotation;
    ct.localScale = t.localScale;
    ct.hasRect = t.hasRect;
    ct.rect = t.rect;
    if (!o.activeSelf()) copy->SetActive(false);
    for (const auto& c : o.components()) {
        const TypeInfo& type = c->Type();
        // A component whose type has no create function is left out. It gets no map entry either,
        // so references to it keep pointing at the original.
        if (!type.create) continue;
        std::unique_ptr<Component> cc = type.create();
        cc->SetEnabled(c->enabled());
        ctx.map[c.get()] = cc.get();
        // These raw pointers stay good after the move below, which passes on ownership but leaves
        // the component at its address.
        comps.push_back({cc.get(), c.get()});
        copy->AttachComponent(std::move(cc));
    }
    for (const auto& child : o.children()) {
        std::unique_ptr<GameObject> cc = CopyObjects(*child, ctx, comps);
        copy->AddChild(std::move(cc));
    }
    return copy;
}

}  // namespace

std::unique_ptr<GameObject> CloneTree(const GameObject& original, const Object* find, Object** found) {
    MapContext ctx;
    std::vector<PendingCopy> comps;
    std::unique_ptr<GameObject> copy = CopyObjects(original, ctx, comps);
    // Fields wait until the whole tree is mapped. Copied earlier, a reference to a later sibling
    // would find no entry and keep pointing into the original.
    for (const PendingCopy& p : comps)
        for (const FieldInfo& f : p.src->Type().fields) f.copy(*p.dst, *p.src, ctx);
    if (find && found) *found = ctx.Map(const_cast<Object*>(find));
    return copy;
}

void DisableIncomplete(GameObject& tree) {
    for (const auto& c : tree.components()) {
        // A component already marked as having missing references is neither checked nor logged
        // again.
        if (c->hasMissingReferences()) continue;
        const std::vector<std::string> missing = c->Type().MissingReferences(*c);
        if (missing.empty()) continue;
        std::string which;
        for (const std::string& name : missing) which += (which.empty() ? "" : ", ") + name;
        c->DisableForMissingReferences(which);
    }
    for (const auto& child : tree.children()) DisableIncomplete(*child);
}

GameObject* PlaceInWorld(std::unique_ptr<GameObject> tree, GameObject* parent) {
    // A given parent decides the world, even when another is current. Without a world the function
    // still owns the tree, so the tree is destroyed on return.
    World* world = parent ? parent->world() : World::Current();
    if (!world) {
        Debug::LogError("Instantiate: no world to place \"" + tree->name + "\" in");
        return nullptr;
    }
    DisableIncomplete(*tree);
    if (parent) return world->AddChild(std::move(tree), parent);
    return world->AddRoot(std::move(tree), SceneManager::ActiveSceneHandle());
}

GameObject* Instantiate(const GameObject& original, GameObject* parent) {
    return PlaceInWorld(CloneTree(original), parent);
}

}  // namespace engine
