/*
 * Loads scene and template files from the test data folder and checks the objects built from them:
 * field values, references, survival across scenes, copies and reported faults. The fixture sets
 * the resource root and reads the scene list before anything is loaded by name, then captures the
 * log so that tests can look for fault lines. LoadSceneNow takes effect within the call here,
 * while LoadScene only queues and needs a Step to be carried out.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/Engine.h"
#include "engine/core/Debug.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Template.h"

using engine::GameObject;

namespace {

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(MUNCHLANE_SOURCE_DIR "/tests/data/engine");
        ASSERT_TRUE(e.scenes().LoadSceneList());
        engine::Debug::StartCapture();
    }
    void TearDown() override { engine::Debug::StopCapture(); }
    engine::Engine e;
};

TEST_F(SceneTest, FieldsReferencesAndTransformsComeFromTheFile) {
    ASSERT_TRUE(e.scenes().LoadSceneNow("first"));
    GameObject* holder = e.world().Find("Holder");
    ASSERT_NE(holder, nullptr);
    auto* p = holder->GetComponent<Probe>();
    EXPECT_EQ(p->counter, 7);
    EXPECT_FLOAT_EQ(p->speed, 1.5f);
    EXPECT_EQ(p->label, "hello");
    GameObject* child = holder->FindChild("Child");
    EXPECT_EQ(p->other.get(), child) << "references may point at inactive objects";
    EXPECT_EQ(p->peer.get(), child->GetComponent<Probe>());
    ASSERT_EQ(p->items.size(), 2u);
    EXPECT_EQ(p->items[0].get(), e.world().Find("Keeper"));
    EXPECT_EQ(holder->transform().localPosition, glm::vec3(1, 2, 3));
    // Compared with a tolerance because the angles are computed by a call, while the position is
    // read as stored.
    EXPECT_NEAR(holder->transform().localEulerAngles().y, 180.0f, 1e-3);
    EXPECT_FALSE(child->activeSelf());
    EXPECT_EQ(e.world().Find("Child"), nullptr) << "Find skips inactive objects by default";
    // The path and the true argument reach the inactive child that the plain lookup above skips.
    EXPECT_EQ(e.world().Find("Holder/Child", true), child);

    GameObject* placed = e.world().Find("PlacedPiece");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->transform().localPosition, glm::vec3(0, -1, 0)) << "instance attributes override the template";
    EXPECT_EQ(placed->transform().localScale, glm::vec3(2, 2, 2));
    EXPECT_EQ(placed->FindChild("Tip")->GetComponent<Probe>()->label, "overridden");
    EXPECT_EQ(engine::Debug::ErrorCount(), 0);
}

TEST_F(SceneTest, LoadingASceneDestroysAllButSurvivorsAtTheEndOfTheFrame) {
    ASSERT_TRUE(e.scenes().LoadSceneNow("first"));
    GameObject* keeper = e.world().Find("Keeper");
    keeper->DontDestroyOnLoad();
    // A Ref reads null once its object is destroyed, so it can be tested after the step, where a
    // raw pointer would dangle.
    engine::Ref<GameObject> holder(e.world().Find("Holder"));
    // The journal lasts across tests; clearing it ties the entries found below to this load.
    Probe::Journal().clear();

    engine::SceneManager::LoadScene("second");
    EXPECT_NE(holder.get(), nullptr) << "nothing happens before the end of the frame";
    e.Step(0.02f);
    EXPECT_EQ(holder.get(), nullptr);
    EXPECT_EQ(e.world().Find("Keeper"), keeper);
    EXPECT_NE(e.world().Find("Newcomer"), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "second");
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 1);
    const auto& j = Probe::Journal();
    EXPECT_NE(std::find(j.begin(), j.end(), "Holder.OnDestroy"), j.end());
    EXPECT_NE(std::find(j.begin(), j.end(), "Newcomer.Awake"), j.end());

    // By build index: 0 is "first", just as "second" had index 1 above.
    engine::SceneManager::LoadScene(0);
    e.Step(0.02f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "first");
    EXPECT_EQ(e.world().Find("Newcomer"), nullptr);
}

TEST_F(SceneTest, InstantiateCopiesTheTreeAndRemapsInnerReferences) {
    auto t = engine::Resources::Load<engine::Template>("templates/piece");
    ASSERT_TRUE(t && t->root);
    GameObject* parent = GameObject::Create("Lane");
    parent->transform().localPosition = {10, 0, 0};
    const Probe& original = *t->root->GetComponent<Probe>();
    // Given a component, Instantiate copies the whole tree of its object and returns the matching
    // component of the copy.
    Probe* copy = engine::Instantiate(original, parent);
    ASSERT_NE(copy, nullptr);
    GameObject* root = copy->gameObject();
    EXPECT_EQ(root->parent(), parent);
    EXPECT_EQ(root->transform().localScale, glm::vec3(2, 2, 2)) << "local transform kept under the new parent";
    // Lane stands at x 10 and the copy's local x is 0, so its world x is 10.
    EXPECT_NEAR(root->transform().position().x, 10.0f, 1e-5);
    GameObject* tip = root->FindChild("Tip");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(copy->peer.get(), tip->GetComponent<Probe>()) << "reference inside the copy points into the copy";
    EXPECT_EQ(copy->other.get(), root);
    EXPECT_EQ(tip->GetComponent<Probe>()->peer.get(), copy);
    EXPECT_EQ(copy->label, "piece");
    EXPECT_TRUE(root->activeInHierarchy());

    // A reference out of the copied tree is kept as it is.
    GameObject* outside = GameObject::Create("Outside");
    copy->other = outside;
    Probe* second = engine::Instantiate(*copy);
    EXPECT_EQ(second->other.get(), outside);
    // Each copy's peer is the Probe on its own Tip, so the two differ although copy was the source
    // here.
    EXPECT_NE(second->peer.get(), copy->peer.get());
}

TEST_F(SceneTest, FaultsAreLoggedWithTheFileAndTheRestStillLoads) {
    // Faults in the file do not fail the load: it returns true, and Bad still gets its Probe.
    ASSERT_TRUE(e.scenes().LoadSceneNow("faulty"));
    EXPECT_EQ(e.world().Find("Good")->GetComponent<Probe>()->counter, 3);
    EXPECT_EQ(e.world().Find("AlsoGood")->GetComponent<Probe>()->counter, 4);
    EXPECT_NE(e.world().Find("Bad")->GetComponent<Probe>(), nullptr);
    for (const char* fault : {"faulty.xml: object \"Bad\": unknown component type \"NoSuchComponent\"",
                              "faulty.xml: object \"Bad\": bad Probe.counter \"many\"",
                              "faulty.xml: object \"Bad\": Probe has no field \"nofield\"",
                              "faulty.xml: no object \"Missing/Object\"", "faulty.xml: no template \"templates/absent\""})
        EXPECT_TRUE(engine::Debug::CapturedContains(fault, engine::Debug::Level::Error)) << fault;
}

TEST_F(SceneTest, MissingOrMalformedFilesGiveALogLineAndNoObjects) {
    // A malformed file and an absent one both give an empty result; only the log line tells them
    // apart.
    EXPECT_TRUE(engine::SceneLoader::LoadFile("scenes/broken").empty());
    EXPECT_TRUE(engine::Debug::CapturedContains("broken.xml: not well-formed XML", engine::Debug::Level::Error));
    EXPECT_TRUE(engine::SceneLoader::LoadFile("scenes/nowhere").empty());
    EXPECT_TRUE(engine::Debug::CapturedContains("no resource \"scenes/nowhere\"", engine::Debug::Level::Error));
    EXPECT_FALSE(e.scenes().LoadSceneNow("nowhere"));
    EXPECT_EQ(engine::Resources::Load<engine::Template>("scenes/first"), nullptr) << "a scene is not a one-root template";
}

TEST_F(SceneTest, AsyncLoadsCompleteOnThePollingThread) {
    auto request = engine::Resources::LoadAsync<engine::TextAsset>("scenes/second");
    // Holds even if the background read is already over, since the request is completed on the
    // polling thread, here by FinishPending.
    EXPECT_FALSE(request->isDone()) << "the file is read in the background";
    engine::Resources::FinishPending();
    ASSERT_TRUE(request->isDone());
    auto text = request->Get<engine::TextAsset>();
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->text.find("Newcomer"), std::string::npos);
    EXPECT_EQ(engine::Resources::Load<engine::TextAsset>("scenes/second"), text) << "cached once loaded";
    engine::Resources::Release("scenes/second");
    // text still holds the old asset, so the new one cannot reuse its address and unequal pointers
    // do mean a fresh load.
    EXPECT_NE(engine::Resources::Load<engine::TextAsset>("scenes/second"), text);

    auto missing = engine::Resources::LoadAsync<engine::TextAsset>("scenes/none");
    // A missing file is known at once: the request is done without polling and its asset is null,
    // so done does not mean loaded.
    EXPECT_TRUE(missing->isDone());
    EXPECT_EQ(missing->asset(), nullptr);
    // The path leads back to a scene file that exists, so null comes from the step out of the
    // root, not from a missing file.
    EXPECT_EQ(engine::Resources::Load<engine::TextAsset>("../engine/scenes/first"), nullptr) << "stays inside the folder";
}

}  // namespace
