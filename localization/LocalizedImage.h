#pragma once
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "localization/LocalizedBase.h"

// Shows its language id's image in the UI image on the same scene object (or, on an object
// without one, in its world sprite, such as the logo scene's title); the scene's own picture
// stays until the language's image is known. A missing image changes nothing.
class LocalizedImage : public LocalizedBase {
    ENGINE_COMPONENT(LocalizedImage)
  public:
    bool setNativeSize = true;  // resize the image to the sprite's pixel size on each change

    void Awake() override;
    void OnEnable() override;
    void SetImage(const std::shared_ptr<engine::Sprite>& sprite) override;

  private:
    engine::Ref<engine::ui::Image> img;
    engine::Ref<engine::SpriteRenderer> worldSprite;
};
