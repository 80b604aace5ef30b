#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/scene/TypeInfo.h"

// Binds the element on its scene object to one language id: registers with the language
// manager when created, refreshes the element each time it is enabled, and drops the id's
// registrations when destroyed. The manager pushes new texts and images through SetText and
// SetImage. This base registers for texts.
class LocalizedBase : public engine::Component {
    ENGINE_COMPONENT(LocalizedBase)
  public:
    std::string languageId;

    virtual void SetText(const std::string& str);
    virtual void SetImage(const std::shared_ptr<engine::Sprite>& sprite);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};
