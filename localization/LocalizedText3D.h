#pragma once
#include "engine/render/TextMesh.h"
#include "localization/LocalizedBase.h"

// Shows its language id's text in the 3D text mesh on the same scene object.
class LocalizedText3D : public LocalizedBase {
    ENGINE_COMPONENT(LocalizedText3D)
  public:
    void Awake() override;
    void SetText(const std::string& str) override;

  private:
    engine::Ref<engine::TextMesh> text;
};
