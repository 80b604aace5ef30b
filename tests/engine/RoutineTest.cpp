/*
 * Drives coroutines on a component of a real engine in fixed steps of 0.1 s and checks on which
 * step each wait ends. A routine runs to its first wait inside StartCoroutine; after that it moves
 * on only while the test calls host.Step. Progress is read from what the routine leaves behind:
 * strings in steps, or a counter it raises on each pass.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/Engine.h"
#include "engine/core/World.h"

namespace {

struct Done {
    bool done = false;
    bool isDone() const { return done; }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        probe = engine::GameObject::Create("r")->AddComponent<Probe>();
    }
    engine::Engine host;
    // Bound to host, so host has to be declared first: members are initialised in declaration
    // order.
    engine::World& world = host.world();
    Probe* probe = nullptr;
    std::vector<std::string> steps;
};

// The coroutine keeps out and flag as references, so both must outlive it; the shared_ptr is
// copied into its frame and keeps the Done alive.
engine::Routine Steps(std::vector<std::string>& out, std::shared_ptr<Done> handle, bool& flag) {
    out.push_back("start");
    co_await engine::NextFrame();
    out.push_back("next frame");
    co_await engine::EndOfFrame();
    out.push_back("end of frame");
    co_await engine::WaitForSeconds(0.25f);
    out.push_back("scaled");
    co_await engine::WaitForSecondsRealtime(0.25f);
    out.push_back("real");
    co_await engine::WaitUntil([&flag] { return flag; });
    out.push_back("condition");
    co_await engine::WaitDone(handle);
    out.push_back("handle");
}

TEST_F(RoutineTest, EachAwaitableResumesWhenItsWaitIsOver) {
    auto handle = std::make_shared<Done>();
    bool flag = false;
    probe->StartCoroutine(Steps(steps, handle, flag));
    EXPECT_EQ(steps, (std::vector<std::string>{"start"})) << "runs at once up to its first wait";

    host.Step(0.1f);
    EXPECT_EQ(steps.size(), 3u) << "next frame, then the end of that same frame";
    EXPECT_EQ(steps.back(), "end of frame");

    engine::Time::SetTimeScale(0.0f);
    for (int i = 0; i < 5; ++i) host.Step(0.1f);
    EXPECT_EQ(steps.back(), "end of frame") << "scaled waits stand still at time scale 0";
    engine::Time::SetTimeScale(1.0f);
    // The 0.25 s wait began at the end of the first frame. Two steps bring 0.2 s of scaled time
    // and the third 0.3 s, so it ends on the third.
    host.Step(0.1f);
    host.Step(0.1f);
    EXPECT_EQ(steps.back(), "end of frame");
    host.Step(0.1f);
    EXPECT_EQ(steps.back(), "scaled");

    engine::Time::SetTimeScale(0.0f);
    host.Step(0.1f);
    host.Step(0.1f);
    EXPECT_EQ(steps.back(), "scaled");
    host.Step(0.1f);
    EXPECT_EQ(steps.back(), "real") << "real-time waits go on at time scale 0";
    engine::Time::SetTimeScale(1.0f);

    host.Step(0.1f);
    EXPECT_EQ(steps.back(), "real");
    flag = true;
    host.Step(0.1f);
    EXPECT_EQ(steps.back(), "condition");
    host.Step(0.1f);
    EXPECT_EQ(steps.back(), "condition");
    handle->done = true;
    host.Step(0.1f);
    EXPECT_EQ(steps.back(), "handle");
    EXPECT_EQ(world.scheduler().routineCount(), 0u);
}

engine::Routine Forever(int& count) {
    while (true) {
        ++count;
        co_await engine::NextFrame();
    }
}

TEST_F(RoutineTest, StopsOnDeactivationAndOnDestroyAndByHandle) {
    int count = 0;
    probe->StartCoroutine(Forever(count));
    host.Step(0.1f);
    // One pass inside StartCoroutine and one in the step make 2.
    EXPECT_EQ(count, 2);
    probe->gameObject()->SetActive(false);
    EXPECT_EQ(world.scheduler().routineCount(), 0u);
    probe->gameObject()->SetActive(true);
    host.Step(0.1f);
    EXPECT_EQ(count, 2) << "reactivating does not revive a stopped routine";

    int a = 0, b = 0;
    engine::RoutineHandle ha = probe->StartCoroutine(Forever(a));
    probe->StartCoroutine(Forever(b));
    probe->StopCoroutine(ha);
    host.Step(0.1f);
    // a ran once when started and was stopped before the step; b had both passes.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);

    engine::Destroy(probe->gameObject());
    host.Step(0.1f);
    EXPECT_EQ(world.scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, InactiveComponentCannotStartOne) {
    int count = 0;
    probe->gameObject()->SetActive(false);
    // The handle is false and the body is not entered, not even up to its first wait.
    EXPECT_FALSE(probe->StartCoroutine(Forever(count)));
    EXPECT_EQ(count, 0);
}

}  // namespace
