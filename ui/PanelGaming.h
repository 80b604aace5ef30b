#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/FoodType.h"

// The HUD shown during play: best and current score, refreshed twice a second on fixed
// ticks, and a full-screen flash telling which creature burst.
class PanelGaming : public engine::Component {
    ENGINE_COMPONENT(PanelGaming)
  public:
    engine::Ref<engine::ui::Text> best;
    engine::Ref<engine::ui::Text> cur;
    engine::Ref<engine::ui::RawImage> exp;
    engine::Color colorEaterType1 = engine::Color::White();
    engine::Color colorEaterType2 = engine::Color::White();
    engine::Color colorBoss = engine::Color::White();
    float dt = 0.0f;  // seconds until the score lines refresh again

    void Start() override;
    void FixedUpdate() override;

    void ExpEater(FoodType foodType);
    void ExpBoss();
    void HideExp();

  private:
    void Flash(const engine::Color& color);
};
