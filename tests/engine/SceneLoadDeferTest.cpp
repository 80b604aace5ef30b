// A scene loaded "now" from inside a frame would destroy objects under the walk of the step
// that asked: it waits for the frame's scene-load step, and says so. Between frames it loads
// at once.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/core/Debug.h"
#include "engine/core/Routine.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TypeInfo.h"

using engine::SceneManager;

namespace {

// The place the request is made from. SceneSwitcher acts on each of them but UiEvent, which
// Clicker covers.
enum class Caller { FixedUpdate, Start, Update, DelayedCall, Routine, LateUpdate, UiEvent, OnDestroy };

// What the asking code saw at its call.
struct Seen {
    bool asked = false;
    bool accepted = false;
    std::string sceneAtTheCall;
};
// Global because the load can destroy the component that asked, while the test still has to read
// the result.
Seen g_seen;

// Records the first request only: callbacks such as Update run again each frame, and a later call
// would overwrite what the first one saw. The scene name is read straight after the request, so
// "first" means the load was put off and "second" that it was done on the spot.
void Ask() {
    if (g_seen.asked) return;
    g_seen.asked = true;
    g_seen.accepted = SceneManager::Current()->LoadSceneNow("second");
    g_seen.sceneAtTheCall = SceneManager::GetActiveScene().name;
}

class SceneSwitcher : public engine::Component {
    ENGINE_COMPONENT(SceneSwitcher)
  public:
    Caller caller = Caller::Update;

    void Switch() { Ask(); }
    // For DelayedCall and Routine, Start only arranges the request; Ask itself runs later, outside
    // Start.
    void Start() override {
        if (caller == Caller::Start) Ask();
        if (caller == Caller::DelayedCall) Invoke(&SceneSwitcher::Switch, 0.0f);
        if (caller == Caller::Routine) StartCoroutine(SwitchNextFrame());
    }
    void FixedUpdate() override {
        if (caller == Caller::FixedUpdate) Ask();
    }
    void Update() override {
        if (caller == Caller::Update) Ask();
    }
    void LateUpdate() override {
        if (caller == Caller::LateUpdate) Ask();
    }
    void OnDestroy() override {
        if (caller == Caller::OnDestroy) Ask();
    }

  private:
    engine::Routine SwitchNextFrame() {
        // A routine runs inside StartCoroutine up to its first wait, so without this one Ask would
        // still be called from Start.
        co_await engine::NextFrame();
        Ask();
    }
};

ENGINE_REGISTER_COMPONENT(SceneSwitcher)
void SceneSwitcher::Describe(engine::TypeBuilder<SceneSwitcher>& type) {
    type.Op("Switch", &SceneSwitcher::Switch);
}

// Stands in for a button's click: UI events are routed in a step of their own.
struct Clicker : engine::WorldModule {
    void HandleUiEvents() override { Ask(); }
};

struct DeferCase {
    const char* name;
    Caller caller;
    const char* step;  // the step named by the log line
};
// gtest finds this by argument-dependent lookup and prints the name in place of the struct's
// bytes.
void PrintTo(const DeferCase& c, std::ostream* os) { *os << c.name; }

class SceneLoadDefer : public ::testing::TestWithParam<DeferCase> {
  protected:
    // The first scene is loaded between frames, so at once, and capture starts after it, which
    // keeps that load's log lines out.
    void SetUp() override {
        g_seen = {};
        engine::Resources::SetRoot(MUNCHLANE_SOURCE_DIR "/tests/data/engine");
        ASSERT_TRUE(e.scenes().LoadSceneList());
        ASSERT_TRUE(e.scenes().LoadSceneNow("first"));
        engine::Debug::StartCapture();
    }
    void TearDown() override { engine::Debug::StopCapture(); }
    engine::Engine e;
};

TEST_P(SceneLoadDefer, WaitsForTheSceneLoadStepOfTheSameFrame) {
    const DeferCase& c = GetParam();
    if (c.caller == Caller::UiEvent) {
        e.Emplace<Clicker>();
    } else {
        engine::GameObject* o = engine::GameObject::Create("Switcher");
        o->AddComponent<SceneSwitcher>()->caller = c.caller;
        // Destroy only queues the object; its OnDestroy runs in the destroy step of the coming
        // frame.
        if (c.caller == Caller::OnDestroy) engine::Destroy(o);
    }
    // Stops at the end of the frame in which Ask ran, so the checks below tell a load in that same
    // frame from a later one. The limit of three ends the loop if nothing asks.
    for (int frame = 0; frame < 3 && !g_seen.asked; ++frame) e.Step(0.02f);

    ASSERT_TRUE(g_seen.asked);
    EXPECT_TRUE(g_seen.accepted);
    EXPECT_EQ(g_seen.sceneAtTheCall, "first") << "nothing is destroyed under the step's walk";
    EXPECT_EQ(SceneManager::GetActiveScene().name, "second") << "loaded before the frame ended";
    EXPECT_NE(e.world().Find("Newcomer"), nullptr);
    EXPECT_EQ(e.world().Find("Holder"), nullptr);
    EXPECT_TRUE(engine::Debug::CapturedContains(std::string("LoadSceneNow(\"second\") during the ") + c.step +
                                                " step: deferred to the scene-load step"));
}

// Start is listed under fixed-tick because a new component's Start runs in that step. The destroy
// step comes before the scene-load step, so a request from OnDestroy is still met in the same
// frame.
INSTANTIATE_TEST_SUITE_P(Callers, SceneLoadDefer,
                         ::testing::Values(DeferCase{"FixedUpdate", Caller::FixedUpdate, "fixed-tick"},
                                           DeferCase{"Start", Caller::Start, "fixed-tick"},
                                           DeferCase{"Update", Caller::Update, "update"},
                                           DeferCase{"DelayedCall", Caller::DelayedCall,
                                                     "delayed-call and routine"},
                                           DeferCase{"Routine", Caller::Routine, "delayed-call and routine"},
                                           DeferCase{"LateUpdate", Caller::LateUpdate, "late-update"},
                                           DeferCase{"Click", Caller::UiEvent, "UI-event"},
                                           DeferCase{"OnDestroy", Caller::OnDestroy, "destroy"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SceneLoadBetweenFrames, LoadsAtOnceAndASceneAskedForByWhatItDestroysWaitsForTheNextFrame) {
    g_seen = {};
    engine::EngineSettings settings;
    settings.resourcesRoot = MUNCHLANE_SOURCE_DIR "/tests/data/engine";
    engine::Engine e(settings);
    ASSERT_TRUE(e.scenes().LoadSceneList());
    ASSERT_TRUE(e.scenes().LoadSceneNow("first"));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "first") << "between frames: at once";

    engine::GameObject::Create("Switcher")->AddComponent<SceneSwitcher>()->caller = Caller::OnDestroy;
    engine::Debug::StartCapture();
    ASSERT_TRUE(e.scenes().LoadSceneNow("faulty"));  // destroys the switcher, which asks for "second"
    EXPECT_TRUE(g_seen.asked);
    // The nested request did not run inside the outer load, so the outer scene is the active one
    // on return.
    EXPECT_EQ(SceneManager::GetActiveScene().name, "faulty");
    EXPECT_TRUE(engine::Debug::CapturedContains(
        "LoadSceneNow(\"second\") while another scene loads: deferred to the scene-load step"));
    e.Step(0.02f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "second");
    engine::Debug::StopCapture();
}

}  // namespace
