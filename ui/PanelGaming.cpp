/*
 * Polls DataModel for the scores, so code that changes a score need not tell this panel, and runs
 * the flash as a chain: ExpEater or ExpBoss picks a colour, Flash shows it, and HideExp fades it
 * and switches its object off.
 */
#include "ui/PanelGaming.h"

#include <string>

#include "engine/anim/Tween.h"
#include "engine/core/Time.h"
#include "game/DataModel.h"
#include "localization/Localization.h"

ENGINE_REGISTER_COMPONENT(PanelGaming)

void PanelGaming::Describe(engine::TypeBuilder<PanelGaming>& type) {
    type.Required("best", &PanelGaming::best)
        .Required("cur", &PanelGaming::cur)
        .Required("exp", &PanelGaming::exp)
        .Field("colorEaterType1", &PanelGaming::colorEaterType1)
        .Field("colorEaterType2", &PanelGaming::colorEaterType2)
        .Field("colorBoss", &PanelGaming::colorBoss)
        .Field("dt", &PanelGaming::dt)
        .Op("ExpEater", &PanelGaming::ExpEater)
        .Op("ExpBoss", &PanelGaming::ExpBoss)
        .Op("HideExp", &PanelGaming::HideExp);
}

void PanelGaming::Start() {
    best->text.clear();
    cur->text.clear();
}

void PanelGaming::FixedUpdate() {
    dt -= engine::Time::fixedDeltaTime();
    // With dt at its default of 0 the first tick gets past this check and fills the lines that
    // Start cleared.
    if (dt > 0.0f) return;
    const DataModel& record = DataModel::Instance();
    best->text = Localization::Format("Best", std::to_string(record.maxScore()));
    cur->text = Localization::Format("Score", std::to_string(record.curScore()));
    dt = 0.5f;
}

void PanelGaming::ExpEater(FoodType foodType) {
    // Every food type other than type2 gets the first colour.
    Flash(foodType == FoodType::type2 ? colorEaterType2 : colorEaterType1);
}

void PanelGaming::ExpBoss() { Flash(colorBoss); }

void PanelGaming::Flash(const engine::Color& color) {
    exp->gameObject()->SetActive(true);
    exp->color = color;
    // The colour holds for 0.2 seconds and then fades over 0.5, about 0.7 seconds in all.
    Invoke(&PanelGaming::HideExp, 0.2f);
}

void PanelGaming::HideExp() {
    // The fade calls back only while the graphic it fades lives, so the plain pointer is safe
    // (and small enough for the callback to keep without a heap block at every flash).
    engine::ui::RawImage* flash = exp.get();
    engine::Tween::FadeAlpha(flash, 0.0f, 0.5f, [flash] { flash->gameObject()->SetActive(false); });
}
