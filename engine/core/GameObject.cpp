/*
 * Implements the hierarchy of scene objects and their components. An object in a world leaves
 * structural and activation changes to that world, which can then run the life-cycle rules; a tree
 * outside any world is linked up directly and joins later as a whole. Ownership runs downwards
 * through unique pointers, while parent and owner links are plain pointers back.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string objectName) : Object(std::move(objectName)), transform_(*this) {}

GameObject::~GameObject() {
    // Children and components go first, while this object is still whole.
    children_.clear();
    // Cleared by hand because the default order, the reverse of declaration, would destroy
    // components before children.
    components_.clear();
}

GameObject* GameObject::Create(std::string objectName, GameObject* parent) {
    auto object = std::make_unique<GameObject>(std::move(objectName));
    // A given parent's world wins over the current one; a parent that is in no world leads to the
    // error below.
    World* w = parent ? parent->world_ : World::Current();
    if (!w) {
        Debug::LogError("GameObject::Create: no world to create \"" + object->name + "\" in");
        return nullptr;
    }
    return parent ? w->AddChild(std::move(object), parent) : w->AddRoot(std::move(object));
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Only the object's own flag changes here; the world is told so that it can act on the change.
    if (world_) world_->OnActiveChanged(this);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Walks up from the new parent, which also catches an object being made its own parent.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) {
            Debug::LogError("SetParent: \"" + name + "\" cannot become a child of its own child");
            return;
        }
    // Read before the move, because world values depend on the parent chain that Reparent changes.
    const glm::vec3 pos = transform_.position();
    const glm::quat rot = transform_.rotation();
    const glm::vec3 scale = transform_.lossyScale();
    if (world_) {
        world_->Reparent(this, newParent);
    } else {
        Debug::LogError("SetParent: \"" + name + "\" is not in a world");
        return;
    }
    if (worldPositionStays) {
        transform_.SetPosition(pos);
        transform_.SetRotation(rot);
        // Dividing by the parent's scale undoes it: world scale 3 under a parent of scale 2 gives
        // a local scale of 1.5.
        const glm::vec3 parentScale = newParent ? newParent->transform_.lossyScale() : glm::vec3(1.0f);
        transform_.localScale = scale / parentScale;
    }
}

GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child) {
    if (world_) return world_->AddChild(std::move(child), this);
    GameObject* raw = child.get();
    // Outside a world only the links are made; no life-cycle call happens here.
    raw->parent_ = this;
    children_.push_back(std::move(child));
    return raw;
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& c : children_) {
        if (c->name != head) continue;
        if (slash == std::string_view::npos) return c.get();
        // A dead end does not stop the search: for "a/b" with two children named "a", the second
        // is tried if the first has no "b".
        if (GameObject* found = c->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::string GameObject::Path() const { return parent_ ? parent_->Path() + "/" + name : name; }

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The owner is set before the world hears of the component, so it can reach its object from
    // then on.
    raw->owner_ = this;
    components_.push_back(std::move(component));
    if (world_) world_->OnComponentAdded(raw);
}

void GameObject::DontDestroyOnLoad() {
    if (parent_) {
        Debug::LogWarning("DontDestroyOnLoad: \"" + name + "\" is moved to the root to survive scene loads");
        // Keeps the world pose, so the object does not jump when it leaves its parent.
        SetParent(nullptr, true);
    }
    survivesSceneLoad_ = true;
}

bool GameObject::runsWhileSuspended() const {
    // The mark is looked up through the ancestors on each call, so a moved child follows its new
    // parents at once.
    for (const GameObject* o = this; o; o = o->parent_)
        if (o->runsWhileSuspended_) return true;
    return false;
}

}  // namespace engine
