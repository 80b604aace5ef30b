#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class World;

// A scene object: a name, an own active flag, a place in the hierarchy, a Transform and the
// components it owns. Parents own their children; the World owns the roots.
//
// Rules kept by the World (tested in tests/engine/LifeCycleTest):
// - Awake runs when the object enters the world active, else on its first activation;
//   OnEnable after it and on every re-enable; Start once, before the first frame update.
// - Only components of objects active in the hierarchy, and enabled, get ticks and frames.
// - Destroy takes effect at the end of the frame.
class GameObject final : public Object {
public:
    explicit GameObject(std::string objectName = "GameObject");
    ~GameObject() override;

    // Creates an object in the current world (as a root, or under parent).
    static GameObject* Create(std::string objectName, GameObject* parent = nullptr);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // Moves this object under newParent (null: a root of its world). With worldPositionStays
    // the world position, rotation and scale are kept.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    // Takes a tree that is in no world as the last child; it joins this object's world, if any.
    GameObject* AddChild(std::unique_ptr<GameObject> child);
    // A direct or deeper child by "a/b/c" path.
    GameObject* FindChild(std::string_view path) const;
    std::string Path() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    void AttachComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Kept when a scene load replaces the others (only roots can survive; a child is moved
    // to the root when marked).
    void DontDestroyOnLoad();
    bool survivesSceneLoad() const { return survivesSceneLoad_; }

    // Marks a tree that is not the game's (a platform overlay such as a full-screen ad): it
    // keeps running while the world is suspended for an overlay. Children inherit the mark.
    void SetRunsWhileSuspended(bool runs) { runsWhileSuspended_ = runs; }
    bool runsWhileSuspended() const;

    bool isDestroyed() const { return destroyPending_; }
    World* world() const { return world_; }
    int sceneHandle() const { return sceneHandle_; }

private:
    friend class World;

    Transform transform_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool survivesSceneLoad_ = false;
    bool runsWhileSuspended_ = false;
    bool destroyPending_ = false;
    GameObject* parent_ = nullptr;
    World* world_ = nullptr;
    int sceneHandle_ = 0;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
