/*
 * Writes the manager's texts into a UI text and, where asked, derives its alignment from the
 * current language each time.
 */
#include "localization/LocalizedTextUI.h"

#include "localization/Localization.h"

ENGINE_REGISTER_COMPONENT(LocalizedTextUI)

void LocalizedTextUI::Describe(engine::TypeBuilder<LocalizedTextUI>& type) {
    type.Inherit<LocalizedBase>().Field("mirrorAlignment", &LocalizedTextUI::mirrorAlignment);
}

namespace {

// Treats the anchors as rows of three and flips the column: 3 (row 1, column 0) becomes 5, while 4
// stays 4.
engine::TextAnchor Mirrored(engine::TextAnchor a) {
    const int column = static_cast<int>(a) % 3, row = static_cast<int>(a) / 3;
    return static_cast<engine::TextAnchor>(row * 3 + (2 - column));
}

}  // namespace

void LocalizedTextUI::Awake() {
    text = GetComponent<engine::ui::Text>();
    // Kept so that mirroring starts from the scene's alignment each time; mirroring the current
    // one would flip it back on every second text.
    if (text) sceneAlignment = text->alignment;
    LocalizedBase::Awake();
}

void LocalizedTextUI::SetText(const std::string& str) {
    engine::ui::Text* t = text.get();
    if (!t) return;
    t->text = str;
    if (mirrorAlignment)
        t->alignment = Localization::Instance().Language() == Localization::LanguageType::Arabic
                           ? Mirrored(sceneAlignment)
                           : sceneAlignment;
}
