#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/Engine.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"

using engine::GameObject;

namespace {

// A scene loaded at once throws away what the old scene had queued for destruction: the
// queue must not keep pointers into the freed trees, while queued survivors still go.
TEST(SceneLoadNow, DropsQueuedDestroysOfTheTreesItFreesAndKeepsTheSurvivorsOnes) {
    engine::EngineSettings settings;
    settings.resourcesRoot = MUNCHLANE_SOURCE_DIR "/tests/data/engine";
    engine::Engine e(settings);
    ASSERT_TRUE(e.scenes().LoadSceneList());
    ASSERT_TRUE(e.scenes().LoadSceneNow("first"));
    GameObject* keeper = e.world().Find("Keeper");
    keeper->DontDestroyOnLoad();
    GameObject* survivingChild = GameObject::Create("Leaving", keeper);
    GameObject* holder = e.world().Find("Holder");
    engine::Destroy(holder->GetComponent<Probe>());
    engine::Destroy(holder->FindChild("Child"));
    engine::Destroy(survivingChild);
    engine::Ref<GameObject> leaving(survivingChild);

    ASSERT_TRUE(e.scenes().LoadSceneNow("second"));
    e.Step(0.02f);  // flushes the queue
    EXPECT_EQ(leaving.get(), nullptr) << "a queued child of a survivor is still destroyed";
    EXPECT_EQ(e.world().Find("Keeper"), keeper);
    EXPECT_NE(e.world().Find("Newcomer"), nullptr);
}

}  // namespace
