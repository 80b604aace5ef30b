#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeInfo.h"
#include "ui/DragButton.h"

// Opens one of the menu controller's links when its button is clicked, but not when the
// click ends a drag. `url` selects: "moreApp" the more-apps link, anything else the rating link.
class OpenWeb : public engine::Component {
    ENGINE_COMPONENT(OpenWeb)
  public:
    engine::Ref<DragButton> dragButton;
    std::string url;

    void Start() override;
    void OnClick();
};
