/*
 * Puts a language's sprite into the UI image or world sprite that Awake looks up. SetImage is the
 * single point where it is applied, whether the sprite comes from registering, enabling or a load
 * that finishes later.
 */
#include "localization/LocalizedImage.h"

#include "localization/Localization.h"

ENGINE_REGISTER_COMPONENT(LocalizedImage)

void LocalizedImage::Describe(engine::TypeBuilder<LocalizedImage>& type) {
    type.Inherit<LocalizedBase>().Field("setNativeSize", &LocalizedImage::setNativeSize);
}

void LocalizedImage::Awake() {
    img = GetComponent<engine::ui::Image>();
    if (!img) worldSprite = GetComponent<engine::SpriteRenderer>();
    // Comes after the lookups because Register may call SetImage at once. The base Awake is not
    // called: it would register this component for texts.
    Localization::Instance().Register(languageId, this);
}

void LocalizedImage::OnEnable() { SetImage(Localization::Instance().GetImage(languageId)); }

void LocalizedImage::SetImage(const std::shared_ptr<engine::Sprite>& sprite) {
    if (!sprite) return;
    if (engine::SpriteRenderer* world = worldSprite.get()) world->sprite = sprite;
    engine::ui::Image* image = img.get();
    if (!image) return;
    image->sprite = sprite;
    if (setNativeSize) image->SetNativeSize();
}
