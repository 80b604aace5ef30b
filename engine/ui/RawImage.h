#pragma once
#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A whole texture (a photo, a video frame) stretched over the object's rect.
class RawImage : public Graphic {
    ENGINE_COMPONENT(RawImage)
  public:
    std::shared_ptr<Texture> texture;

    void Draw(RenderSystem& target) const override;
};

}  // namespace engine::ui
