#pragma once
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A sprite stretched over the object's rect; a filled image shows fillAmount of it (from the
// left for a horizontal fill, fillOrigin 0).
class Image : public Graphic {
    ENGINE_COMPONENT(Image)
  public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool preserveAspect = false;

    // Sizes the rect to the sprite's pixel size.
    void SetNativeSize();

    void Draw(RenderSystem& target) const override;
};

}  // namespace engine::ui
