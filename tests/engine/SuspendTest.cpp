#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Probe.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/Engine.h"
#include "engine/core/World.h"

using engine::GameObject;
using engine::SuspendKind;
using engine::Time;
using engine::World;

namespace {

// Something a game has going on; each run of it leaves `entry` in the probe's journal.
struct Activity {
    const char* name;
    std::function<void(Probe&)> start;  // null: the life cycle alone
    const char* entry;
};

engine::Routine Repeat(Probe& probe, std::function<engine::detail::WaitAwaiter()> wait) {
    for (;;) {
        co_await wait();
        probe.Tick();
    }
}

std::function<void(Probe&)> Looping(std::function<engine::detail::WaitAwaiter()> wait) {
    return [wait](Probe& p) { p.StartCoroutine(Repeat(p, wait)); };
}

// Per frame, how often the activity ran, and the game's clocks at the end.
struct Trace {
    std::vector<int> free;  // frames the world was not held
    std::vector<int> held;
    double time = 0.0, unscaledTime = 0.0, realtime = 0.0;
};

// Three frames of 0.1 s, then `heldFrames` long frames (half a second each) under a hold, then
// twelve frames of 0.1 s.
Trace RunWithHold(const Activity& a, int heldFrames) {
    Time::SetTimeScale(1.0f);
    engine::Engine host;
    World& world = host.world();
    Probe* probe = GameObject::Create("p")->AddComponent<Probe>();
    if (a.start) a.start(*probe);
    Trace trace;
    const auto frame = [&](float dt, std::vector<int>& into) {
        Probe::Journal().clear();
        host.Step(dt);
        into.push_back(static_cast<int>(std::count(Probe::Journal().begin(), Probe::Journal().end(), a.entry)));
    };
    for (int i = 0; i < 3; ++i) frame(0.1f, trace.free);
    if (heldFrames > 0) world.Suspend(&trace);
    for (int i = 0; i < heldFrames; ++i) frame(0.5f, trace.held);
    world.Resume(&trace);
    for (int i = 0; i < 12; ++i) frame(0.1f, trace.free);
    trace.time = Time::time();
    trace.unscaledTime = Time::unscaledTime();
    trace.realtime = Time::realtimeSinceStartup();
    return trace;
}

class SuspendTest : public ::testing::TestWithParam<Activity> {};

// A held world resumes exactly where it stopped: the frames around the hold look as if the
// hold never happened, nothing runs during it and no held time is caught up afterwards.
TEST_P(SuspendTest, NothingRunsWhileHeldAndNothingIsCaughtUpAfterwards) {
    const Trace plain = RunWithHold(GetParam(), 0);
    const Trace held = RunWithHold(GetParam(), 8);
    EXPECT_EQ(held.held, std::vector<int>(8, 0));
    EXPECT_EQ(held.free, plain.free);
    EXPECT_GT(*std::max_element(plain.free.begin(), plain.free.end()), 0) << "the activity never ran";
    EXPECT_DOUBLE_EQ(held.time, plain.time);
    EXPECT_DOUBLE_EQ(held.unscaledTime, plain.unscaledTime);
    EXPECT_NEAR(held.realtime, plain.realtime + 8 * 0.5, 1e-5) << "run time goes on";
}

INSTANTIATE_TEST_SUITE_P(
    Activities, SuspendTest,
    ::testing::Values(
        Activity{"frame_updates", nullptr, "p.Update"}, Activity{"late_updates", nullptr, "p.LateUpdate"},
        Activity{"fixed_ticks", nullptr, "p.FixedUpdate"},
        Activity{"delayed_call", [](Probe& p) { p.Invoke("Tick", 0.45f); }, "p.Tick"},
        Activity{"repeating_delayed_call", [](Probe& p) { p.InvokeRepeating("Tick", 0.1f, 0.3f); }, "p.Tick"},
        Activity{"routine_on_scaled_seconds", Looping([] { return engine::WaitForSeconds(0.25f); }), "p.Tick"},
        Activity{"routine_on_real_seconds", Looping([] { return engine::WaitForSecondsRealtime(0.25f); }),
                 "p.Tick"},
        Activity{"routine_each_frame", Looping(engine::NextFrame), "p.Tick"},
        Activity{"routine_at_end_of_frame", Looping(engine::EndOfFrame), "p.Tick"},
        Activity{"routine_on_a_condition", Looping([] { return engine::WaitUntil([] { return true; }); }),
                 "p.Tick"}),
    [](const auto& info) { return std::string(info.param.name); });

// Records what a module and a component hear about the suspension, in order.
struct Witness : engine::WorldModule {
    std::vector<std::string>* heard;
    void OnSuspendChanged(bool suspended) override { heard->push_back(suspended ? "module held" : "module free"); }
};

struct FocusProbe : Probe {
    std::vector<std::string>* heard = nullptr;
    void OnApplicationFocus(bool hasFocus) override { heard->push_back(hasFocus ? "focus gained" : "focus lost"); }
};

TEST(SuspendHolders, CountPerHolderAndTellFocusAndModulesOnceAroundTheWholeHold) {
    engine::Engine host;
    World& world = host.world();
    std::vector<std::string> heard;
    host.Emplace<Witness>()->heard = &heard;
    GameObject::Create("g")->AddComponent<FocusProbe>()->heard = &heard;
    host.Step(0.1f);
    int ad = 0, window = 0;

    world.Suspend(&ad);
    world.Resume(&ad);
    host.Step(0.1f);
    EXPECT_TRUE(heard.empty()) << "a hold let go within one frame never takes effect";

    world.Suspend(&ad);
    world.Suspend(&ad);  // the same holder twice holds once
    host.Step(0.1f);
    world.Suspend(&window, SuspendKind::Background);
    host.Step(0.1f);
    world.Resume(&ad);
    host.Step(0.1f);
    EXPECT_TRUE(world.suspended()) << "the window still holds it";
    EXPECT_EQ(heard, (std::vector<std::string>{"focus lost", "module held"}));
    world.Resume(&window);
    EXPECT_FALSE(world.suspended());
    host.Step(0.1f);
    EXPECT_EQ(heard, (std::vector<std::string>{"focus lost", "module held", "module free", "focus gained"}));
}

// A full-screen ad runs over the held game on run time; in the background nothing runs at all.
TEST(SuspendHolders, MarkedObjectsRunUnderAnOverlayOnlyAndStartThere) {
    engine::Engine host;
    World& world = host.world();
    GameObject* overlay = GameObject::Create("overlay");
    overlay->SetRunsWhileSuspended(true);
    GameObject::Create("ad", overlay)->AddComponent<Probe>();
    Probe* game = GameObject::Create("game")->AddComponent<Probe>();
    host.Step(0.1f);
    int holder = 0;
    const auto updates = [](const char* name) {
        return std::count(Probe::Journal().begin(), Probe::Journal().end(), std::string(name) + ".Update");
    };

    world.Suspend(&holder, SuspendKind::Overlay);
    GameObject::Create("late")->AddComponent<Probe>();
    GameObject::Create("adLate", overlay)->AddComponent<Probe>();
    Probe::Journal().clear();
    host.Step(0.25f);
    EXPECT_EQ(updates("ad"), 1);
    EXPECT_EQ(updates("game"), 0);
    EXPECT_FLOAT_EQ(Time::realDeltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(std::count(Probe::Journal().begin(), Probe::Journal().end(), "adLate.Start"), 1);
    EXPECT_EQ(std::count(Probe::Journal().begin(), Probe::Journal().end(), "late.Start"), 0);

    world.Suspend(&holder, SuspendKind::Background);
    Probe::Journal().clear();
    host.Step(0.25f);
    EXPECT_TRUE(Probe::Journal().empty()) << Probe::Journal().front();

    world.Resume(&holder);
    Probe::Journal().clear();
    host.Step(0.1f);
    EXPECT_EQ(updates("game"), 1);
    EXPECT_EQ(std::count(Probe::Journal().begin(), Probe::Journal().end(), "late.Start"), 1)
        << "a Start held back runs once the world is free";
    EXPECT_TRUE(world.RunsNow(*game->gameObject()));
}

}  // namespace
