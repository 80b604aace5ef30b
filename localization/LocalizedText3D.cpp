/*
 * Passes the manager's texts on to a 3D text mesh that Awake looks up once.
 */
#include "localization/LocalizedText3D.h"

ENGINE_REGISTER_COMPONENT(LocalizedText3D)

void LocalizedText3D::Describe(engine::TypeBuilder<LocalizedText3D>& type) { type.Inherit<LocalizedBase>(); }

void LocalizedText3D::Awake() {
    text = GetComponent<engine::TextMesh>();
    // Comes last because registering may call SetText at once.
    LocalizedBase::Awake();
}

void LocalizedText3D::SetText(const std::string& str) {
    if (engine::TextMesh* t = text.get()) t->text = str;
}
