// One frame, step by step: what runs in it comes in the order of Engine::kFrameSteps, not in
// the order the modules were added.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Probe.h"
#include "engine/Engine.h"
#include "engine/core/Routine.h"
#include "engine/scene/Resources.h"

namespace {

using Journal = std::vector<std::string>;

// Notes each step it takes part in; added before anything else, as the app adds its audio.
struct Recorder : engine::WorldModule {
    void ReadInput() override { Probe::Journal().push_back("input"); }
    void HandleUiEvents() override { Probe::Journal().push_back("UI events"); }
    void Render() override { Probe::Journal().push_back("render"); }
    void Present() override { Probe::Journal().push_back("present"); }
};

engine::Routine Resumes() {
    co_await engine::NextFrame();
    Probe::Journal().push_back("routine");
    co_await engine::EndOfFrame();
    Probe::Journal().push_back("end-of-frame wait");
}

TEST(FrameOrder, EveryStepOfOneFrameInTheNamedOrder) {
    engine::EngineSettings settings;
    settings.resourcesRoot = MUNCHLANE_SOURCE_DIR "/tests/data/engine";
    engine::Engine e(settings);
    e.Emplace<Recorder>();
    ASSERT_TRUE(e.scenes().LoadSceneList());
    Probe* p = engine::GameObject::Create("p")->AddComponent<Probe>();
    engine::GameObject* d = engine::GameObject::Create("d");
    d->AddComponent<Probe>();
    e.Step(0.02f);  // Awake, OnEnable and Start are behind us

    p->Invoke(&Probe::Tick, 0.0f);
    p->StartCoroutine(Resumes());
    engine::Destroy(d);
    engine::SceneManager::LoadScene("second");
    Probe::Journal().clear();
    e.Step(0.02f);  // exactly one fixed tick

    EXPECT_EQ(Probe::Journal(),
              (Journal{"input",                           // input
                       "p.FixedUpdate", "d.FixedUpdate",  // fixed ticks
                       "p.Update", "d.Update",            // update
                       "p.Tick", "routine",               // delayed calls, routines
                       "p.LateUpdate", "d.LateUpdate",    // late update
                       "UI events",                       // UI events
                       "render", "present",               // render
                       "end-of-frame wait",               // end-of-frame waits
                       "d.OnDisable", "d.OnDestroy",      // destroys
                       "p.OnDisable", "p.OnDestroy", "Newcomer.Awake", "Newcomer.OnEnable"}));  // scene load
}

}  // namespace
