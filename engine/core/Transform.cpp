/*
 * Converts between a transform's local values, which are what is stored, and world values, which
 * are worked out on each call by walking up the parents. As nothing is cached, moving a parent
 * needs no update of its children, but each world query costs more the deeper the object sits.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

Transform::Transform(GameObject& owner) : Object(owner.name), owner_(&owner) {}

// The hierarchy is kept by the GameObjects; a transform has no parent link of its own.
Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

glm::quat Transform::EulerToQuat(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // Applied to a vector, this turns about z first, then x, then y. QuatToEuler depends on this
    // order.
    return qy * qx * qz;
}

glm::vec3 Transform::QuatToEuler(glm::quat q) {
    // Inverse of EulerToQuat (y * x * z order).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // In this order m[2][1] is -sin(x). Rounding can carry it slightly past 1, where asin would
    // give NaN.
    const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x near 90 or -90 degrees, y and z turn about the same axis and cannot be told
        // apart, so z is set to 0 and y takes up both: (90, 30, 10) reads back as about (90, 20,
        // 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        // Brings angles into the range from 0 to below 360: -30 becomes 330, while -0.0001 becomes
        // 359.9999 and then 0, so rounding noise around zero does not show as a full turn.
        if (deg[i] < 0.0f) deg[i] += 360.0f;
        if (deg[i] >= 359.9995f) deg[i] = 0.0f;
    }
    return deg;
}

glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation); }
void Transform::SetLocalEulerAngles(glm::vec3 degrees) { localRotation = EulerToQuat(degrees); }

glm::mat4 Transform::localMatrix() const {
    // translate * rotate * scale, written out: the rotation's columns scaled, the position
    // beside them (the same numbers as multiplying the three matrices, at a fraction of it).
    const glm::mat3 r =
        localRotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f) ? glm::mat3(1.0f) : glm::mat3_cast(localRotation);
    return {glm::vec4(r[0] * localScale.x, 0.0f), glm::vec4(r[1] * localScale.y, 0.0f),
            glm::vec4(r[2] * localScale.z, 0.0f), glm::vec4(localPosition, 1.0f)};
}

glm::mat4 Transform::localToWorldMatrix() const {
    const Transform* p = parent();
    return p ? p->localToWorldMatrix() * localMatrix() : localMatrix();
}

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    // localPosition is in the parent's space, so this transform's own rotation and scale play no
    // part.
    return p ? glm::vec3(p->localToWorldMatrix() * glm::vec4(localPosition, 1.0f)) : localPosition;
}

void Transform::SetPosition(glm::vec3 world) {
    const Transform* p = parent();
    if (!p) {
        localPosition = world;
        return;
    }
    const glm::mat4 m = p->localToWorldMatrix();
    // Under parents that only move things (no rotation or scale), undoing them is a
    // subtraction, with the same result as the full inverse.
    if (glm::mat3(m) == glm::mat3(1.0f))
        localPosition = world - glm::vec3(m[3]);
    else
        localPosition = glm::vec3(glm::inverse(m) * glm::vec4(world, 1.0f));
}

glm::quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(glm::quat world) {
    const Transform* p = parent();
    // Solves rotation() for the local part: world = parent * local. The inverse must stand on the
    // left, as quaternion products do not commute.
    localRotation = p ? glm::inverse(p->rotation()) * world : world;
}

glm::vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    // Multiplies axis by axis and ignores rotations, so it is exact only where no rotation lies
    // between uneven scales.
    return p ? p->lossyScale() * localScale : localScale;
}

}  // namespace engine
