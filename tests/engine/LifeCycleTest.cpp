/*
 * Checks when the world calls the hooks of a component, from Awake to OnDestroy. Probe writes each
 * hook call as "object.Hook" to one static journal; a test changes something or steps the engine,
 * then takes the journal and compares it with the calls it expects. Activation hooks run inside
 * the call that causes them, while Start, the updates and destruction wait for a step.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using engine::GameObject;

namespace {

class LifeCycleTest : public ::testing::Test {
protected:
    // The journal outlives a test, so entries of the test before must go first.
    void SetUp() override { Probe::Journal().clear(); }
    // Empties the journal as it returns it, so each check sees only the calls since the last one.
    std::vector<std::string> Take() {
        auto j = Probe::Journal();
        Probe::Journal().clear();
        return j;
    }
    engine::Engine host;
    engine::World& world = host.world();
};

using Calls = std::vector<std::string>;

TEST_F(LifeCycleTest, ActiveObjectRunsTheWholeCycleInOrder) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Probe>();
    // Both hooks have run by the time AddComponent returns, without a step.
    EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable"}));

    // Makes a step of 0.02 exactly one fixed tick.
    engine::Time::SetFixedDeltaTime(0.02f);
    host.Step(0.02f);
    EXPECT_EQ(Take(), (Calls{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));

    host.Step(0.01f);  // half a tick: no fixed update this frame
    EXPECT_EQ(Take(), (Calls{"a.Update", "a.LateUpdate"}));

    engine::Destroy(a);
    EXPECT_TRUE(Take().empty()) << "destroy waits for the end of the frame";
    host.Step(0.01f);
    // The two steps of 0.01 add up to a full tick, so FixedUpdate is back. The object still gets
    // its whole last frame before OnDisable and OnDestroy.
    EXPECT_EQ(Take(), (Calls{"a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifeCycleTest, ObjectCreatedInactiveAwakensOnFirstActivation) {
    // Built outside the world and switched off before AddRoot, so there is no moment at which it
    // is active in a world and could awaken.
    auto detached = std::make_unique<GameObject>("b");
    detached->AddComponent<Probe>();
    detached->SetActive(false);
    GameObject* b = world.AddRoot(std::move(detached));
    host.Step(0.02f);
    EXPECT_TRUE(Take().empty());

    b->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"b.Awake", "b.OnEnable"}));
    host.Step(0.02f);
    EXPECT_EQ(Take(), (Calls{"b.Start", "b.FixedUpdate", "b.Update", "b.LateUpdate"}));

    b->SetActive(false);
    b->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"b.OnDisable", "b.OnEnable"})) << "Awake and Start run once only";
    host.Step(0.02f);
    EXPECT_EQ(Take(), (Calls{"b.FixedUpdate", "b.Update", "b.LateUpdate"}));
}

TEST_F(LifeCycleTest, ChildFollowsParentAndDisabledComponentsGetNoFrames) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", parent);
    Probe* probe = child->AddComponent<Probe>();
    // Drops the entries from setting up.
    Take();

    parent->SetActive(false);
    // The parent's state changes only what the child counts as in the hierarchy; its own flag
    // stays set, so it comes back with the parent.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(Take(), (Calls{"c.OnDisable"}));
    host.Step(0.02f);
    EXPECT_TRUE(Take().empty());

    parent->SetActive(true);
    probe->SetEnabled(false);
    // The first call comes from the parent's activation, the second from disabling the component.
    EXPECT_EQ(Take(), (Calls{"c.OnEnable", "c.OnDisable"}));
    host.Step(0.02f);
    EXPECT_TRUE(Take().empty()) << "a disabled component has not started and gets no ticks";
    probe->SetEnabled(true);
    host.Step(0.02f);
    // Start was put off, not lost: it runs in the first frame in which the component is enabled.
    EXPECT_EQ(Take(), (Calls{"c.OnEnable", "c.Start", "c.FixedUpdate", "c.Update", "c.LateUpdate"}));
}

TEST_F(LifeCycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    struct Spawner : Probe {
        void Update() override {
            // Spawns once only, or every frame would add another "late".
            if (!spawned) spawned = GameObject::Create("late")->AddComponent<Probe>();
        }
        Probe* spawned = nullptr;
    };
    GameObject::Create("s")->AddComponent<Spawner>();
    host.Step(0.02f);
    // Drops the frame of the spawn, with the new object's Awake and OnEnable.
    Take();
    host.Step(0.02f);
    Calls late;
    // The spawner is a Probe as well and writes its own entries. rfind from position 0 tests for
    // the prefix "late.".
    for (const auto& c : Take())
        if (c.rfind("late.", 0) == 0) late.push_back(c);
    EXPECT_EQ(late, (Calls{"late.Start", "late.FixedUpdate", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifeCycleTest, FocusReachesActiveEnabledComponentsOnly) {
    struct FocusProbe : Probe {
        void OnApplicationFocus(bool hasFocus) override { focus.push_back(hasFocus); }
        std::vector<bool> focus;
    };
    auto* on = GameObject::Create("on")->AddComponent<FocusProbe>();
    auto* off = GameObject::Create("off")->AddComponent<FocusProbe>();
    // The component itself stays enabled; its inactive object alone must keep the focus calls
    // away.
    off->gameObject()->SetActive(false);
    world.BroadcastFocus(false);
    world.BroadcastFocus(true);
    EXPECT_EQ(on->focus, (std::vector<bool>{false, true}));
    EXPECT_TRUE(off->focus.empty());
}

TEST_F(LifeCycleTest, RefReadsNullOnceTheObjectIsGone) {
    GameObject* a = GameObject::Create("a");
    Probe* p = a->AddComponent<Probe>();
    engine::Ref<GameObject> ref(a);
    // A reference to a component must clear as well, not just one to the object.
    engine::Ref<Probe> pref(p);
    engine::Destroy(a);
    host.Step(0.02f);
    EXPECT_TRUE(ref.get() == nullptr);
    EXPECT_TRUE(pref.get() == nullptr);
}

}  // namespace
