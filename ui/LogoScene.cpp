/*
 * Turns the end of the logo animation, reported through the OnAnimComplete operation, into a
 * delayed scene change; with the defaults, scene 1 is loaded 2 seconds later.
 */
#include "ui/LogoScene.h"

#include "engine/scene/SceneManager.h"

ENGINE_REGISTER_COMPONENT(LogoScene)

void LogoScene::Describe(engine::TypeBuilder<LogoScene>& type) {
    type.Field("firstGameSceneIdx", &LogoScene::firstGameSceneIdx)
        .Field("changeSceneDelayAfterAnim", &LogoScene::changeSceneDelayAfterAnim)
        .Op("OnAnimComplete", &LogoScene::OnAnimComplete);
}

void LogoScene::OnAnimComplete() { StartCoroutine(ChangeScene()); }

engine::Routine LogoScene::ChangeScene() {
    co_await engine::WaitForSeconds(changeSceneDelayAfterAnim);
    engine::SceneManager::LoadScene(firstGameSceneIdx);
}
