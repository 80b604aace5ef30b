/*
 * Converts points between world, viewport and screen space for an orthographic view, and picks the
 * camera in use. Enabled cameras enter a shared list that main searches. World conversions take
 * their scale from viewHalfHeight and their origin from the transform's position, while the screen
 * ones need only the pixel size; the screen-to-world pair simply chains the two kinds.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/render/EnabledList.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Camera)

void Camera::Describe(TypeBuilder<Camera>& type) {
    type.Field("orthographicSize", &Camera::orthographicSize)
        .Field("minViewWidth", &Camera::minViewWidth)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("depth", &Camera::depth);
}

void Camera::OnEnable() { EnabledList<Camera>::Add(this); }
void Camera::OnDisable() { EnabledList<Camera>::Remove(this); }

Camera* Camera::main() {
    Camera* best = nullptr;
    // The strict comparison keeps the earlier entry when two cameras have the same depth.
    for (const auto& e : EnabledList<Camera>::entries())
        if (!best || e.item->depth < best->depth) best = e.item;
    return best;
}

int Camera::pixelWidth() const { return ScreenSize().x; }
int Camera::pixelHeight() const { return ScreenSize().y; }

float Camera::viewHalfHeight() const {
    const float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
    // The half height at which minViewWidth just fits across. With minViewWidth 7.2 on a 1080 x
    // 2400 screen it is 0.5 * 7.2 * 2400 / 1080 = 8, which beats an orthographicSize of 6.4.
    const float forWidth = w > 0.0f ? 0.5f * minViewWidth * h / w : 0.0f;
    // The tiny floor keeps the half height above zero, since WorldToViewportPoint divides by it.
    return std::max({orthographicSize, forWidth, 1e-6f});
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    const glm::vec3 eye = transform()->position();
    const float h = viewHalfHeight();
    const float w = h * static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
    // With a half width of 6.4, a point 3.2 to the right of the camera gives 3.2 / 12.8 + 0.5 =
    // 0.75. z is the offset from the camera, not a 0..1 value.
    return {(world.x - eye.x) / (2.0f * w) + 0.5f, (world.y - eye.y) / (2.0f * h) + 0.5f, world.z - eye.z};
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
    const glm::vec3 eye = transform()->position();
    const float h = viewHalfHeight();
    const float w = h * static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
    // The exact reverse of WorldToViewportPoint, so z must again be an offset from the camera.
    return {eye.x + (viewport.x - 0.5f) * 2.0f * w, eye.y + (viewport.y - 0.5f) * 2.0f * h,
            eye.z + viewport.z};
}

glm::vec3 Camera::ScreenToViewportPoint(glm::vec3 screen) const {
    return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()),
            screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(glm::vec3 viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()),
            viewport.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

}  // namespace engine
