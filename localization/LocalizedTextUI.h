#pragma once
#include "engine/ui/Text.h"
#include "localization/LocalizedBase.h"

// Shows its language id's text in the UI text on the same scene object. Where the layout
// calls for it (mirrorAlignment), a right-to-left language swaps the text's left and right
// alignment, so that a caption starts where that language starts reading.
class LocalizedTextUI : public LocalizedBase {
    ENGINE_COMPONENT(LocalizedTextUI)
  public:
    bool mirrorAlignment = false;

    void Awake() override;
    void SetText(const std::string& str) override;

  private:
    engine::Ref<engine::ui::Text> text;
    engine::TextAnchor sceneAlignment = engine::TextAnchor::MiddleCenter;
};
