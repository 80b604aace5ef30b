#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/render/Texture.h"
#include "engine/scene/Asset.h"

namespace engine {

// A region of a texture with a pivot, drawn at pixelsPerUnit pixels per world unit.
// Loading "sprites/x" reads sprites/x.png as a whole-texture sprite with a centred pivot.
class Sprite final : public Asset {
  public:
    std::shared_ptr<Texture> texture;  // any kind: an image, or a render texture a video plays into
    glm::vec4 rect{0.0f};         // x, y, w, h in texture pixels
    glm::vec2 pivot{0.5f, 0.5f};  // fraction of rect, origin bottom-left
    float pixelsPerUnit = 100.0f;

    glm::vec2 nativeSize() const { return {rect.z, rect.w}; }
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, glm::vec4 rect, glm::vec2 pivot,
                                          float pixelsPerUnit = 100.0f);
};

}  // namespace engine
