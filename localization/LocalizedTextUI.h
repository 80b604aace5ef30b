#pragma once
#include "engine/ui/Text.h"
#include "localization/LocalizedBase.h"

// Shows its language id's text in the UI text on the same scene object.
class LocalizedTextUI : public LocalizedBase {
    ENGINE_COMPONENT(LocalizedTextUI)
  public:
    void Awake() override;
    void SetText(const std::string& str) override;

  private:
    engine::Ref<engine::ui::Text> text;
};
