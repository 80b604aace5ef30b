#pragma once
#include <string>

#include "engine/render/TextMesh.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A string drawn inside the object's rect, aligned and optionally wrapped; drawn exactly as
// given.
class Text : public Graphic {
    ENGINE_COMPONENT(Text)
  public:
    std::string text;
    int fontSize = 32;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool bold = false;

    void Draw(RenderSystem& target) const override;
};

}  // namespace engine::ui
