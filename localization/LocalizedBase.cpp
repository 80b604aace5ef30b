#include "localization/LocalizedBase.h"

#include "localization/Localization.h"

ENGINE_REGISTER_COMPONENT(LocalizedBase)

void LocalizedBase::Describe(engine::TypeBuilder<LocalizedBase>& type) {
    type.Field("languageId", &LocalizedBase::languageId);
}

void LocalizedBase::SetText(const std::string&) {}
void LocalizedBase::SetImage(const std::shared_ptr<engine::Sprite>&) {}

void LocalizedBase::Awake() { Localization::Instance().Register(languageId, this); }

// An id without a text shows itself, so a label is never blank.
void LocalizedBase::OnEnable() { SetText(Localization::Instance().GetText(languageId)); }

// Without a manager nothing is registered: do not make one (and read a file) on the way out.
void LocalizedBase::OnDestroy() {
    if (Localization::HasInstance()) Localization::Instance().UnRegister(languageId);
}
