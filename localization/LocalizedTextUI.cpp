#include "localization/LocalizedTextUI.h"

ENGINE_REGISTER_COMPONENT(LocalizedTextUI)

void LocalizedTextUI::Describe(engine::TypeBuilder<LocalizedTextUI>& type) { type.Inherit<LocalizedBase>(); }

void LocalizedTextUI::Awake() {
    text = GetComponent<engine::ui::Text>();
    LocalizedBase::Awake();
}

void LocalizedTextUI::SetText(const std::string& str) {
    if (engine::ui::Text* t = text.get()) t->text = str;
}
