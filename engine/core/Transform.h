#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"

namespace engine {

class GameObject;

// Layout data of a UI element, relative to its parent's rectangle (see ui/RectLayout).
struct RectData {
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // What the element's last placement was made from and left: to tell which of the local
    // and the anchored position the game moved since, and whether anything it is placed by
    // changed at all. Floats only, so that it compares as one block.
    struct Placement {
        glm::vec4 parentRect{0.0f};
        glm::vec2 anchorMin{0.0f}, anchorMax{0.0f}, pivot{0.0f}, anchored{0.0f}, local{0.0f};
    };
    bool synced = false;
    Placement placed;
};

// Position, rotation and scale of a GameObject relative to its parent. Every GameObject has
// exactly one; world values are derived from the parent chain on demand.
class Transform final : public Object {
public:
    explicit Transform(GameObject& owner);

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const;

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    // Euler angles in degrees, applied z, then x, then y (as the scene files write them).
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 position() const;
    void SetPosition(glm::vec3 world);
    glm::quat rotation() const;
    void SetRotation(glm::quat world);
    glm::vec3 lossyScale() const;

    // Matrix from this object's space to world space (and to its parent's space).
    glm::mat4 localToWorldMatrix() const;
    glm::mat4 localMatrix() const;

    // UI rectangle data; present only on objects created as UI elements.
    bool hasRect = false;
    RectData rect;

    static glm::quat EulerToQuat(glm::vec3 degrees);
    static glm::vec3 QuatToEuler(glm::quat q);

private:
    GameObject* owner_;
};

}  // namespace engine
