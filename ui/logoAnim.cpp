/*
 * Forwards the call that marks the animation's end to the LogoScene in logoScene, or logs an error
 * when that reference is empty.
 */
#include "ui/logoAnim.h"

#include "engine/core/Debug.h"

ENGINE_REGISTER_COMPONENT(logoAnim)

void logoAnim::Describe(engine::TypeBuilder<logoAnim>& type) {
    type.Field("logoScene", &logoAnim::logoScene).Op("OnAnimComplete", &logoAnim::OnAnimComplete);
}

void logoAnim::OnAnimComplete() {
    if (LogoScene* scene = logoScene.get()) return scene->OnAnimComplete();
    engine::Debug::LogError("logoAnim: no logo scene to tell that the animation ended");
}
