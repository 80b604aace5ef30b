#pragma once
#include <memory>

#include "engine/core/GameObject.h"

namespace engine {

// Copies a tree without placing it in a world. When `find` lies in the original tree,
// `*found` receives its counterpart in the copy.
std::unique_ptr<GameObject> CloneTree(const GameObject& original, const Object* find = nullptr,
                                      Object** found = nullptr);

// Disables, with one error line each, the components of a tree that lack a reference their
// type requires (TypeBuilder::Required). Scenes and copies pass through it before they
// enter a world.
void DisableIncomplete(GameObject& tree);

// Puts a detached tree into the current world: under parent (keeping its local transform) or
// as a root of the active scene, after DisableIncomplete. Its life cycle starts.
GameObject* PlaceInWorld(std::unique_ptr<GameObject> tree, GameObject* parent);

// Deep copy of an object tree: objects, transforms, rect data and every described field of
// every component. References that point inside the original tree point into the copy;
// others are kept. The copy enters the current world and starts its life cycle.
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);

// Copies the component's object (with its children) and returns the copy's counterpart.
template <class T>
T* Instantiate(const T& original, GameObject* parent = nullptr) {
    Object* found = nullptr;
    std::unique_ptr<GameObject> copy = CloneTree(*original.gameObject(), &original, &found);
    if (!PlaceInWorld(std::move(copy), parent)) return nullptr;
    return static_cast<T*>(found);
}

}  // namespace engine
