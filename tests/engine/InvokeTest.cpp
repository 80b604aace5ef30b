/*
 * Checks calls scheduled on a component by operation name or by member function, once or
 * repeating. Each test schedules Probe's Tick, steps the engine in frames of 0.1 s and compares
 * the probe's counter after each frame, so a list of numbers shows in which frame a call came. The
 * probe belongs to the world, so a test that destroys its object must not use the pointer again.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/Engine.h"
#include "engine/core/World.h"

namespace {

class InvokeTest : public ::testing::Test {
protected:
    void SetUp() override {
        probe = engine::GameObject::Create("p")->AddComponent<Probe>();
    }
    // Steps whole frames of 0.1 s and returns the probe's counter after each.
    std::vector<int> Run(int frames) {
        std::vector<int> seen;
        for (int i = 0; i < frames; ++i) {
            host.Step(0.1f);
            seen.push_back(probe->counter);
        }
        return seen;
    }
    engine::Engine host;
    // Refers into host, so it must be declared after it: members are initialised in the order they
    // are declared.
    engine::World& world = host.world();
    Probe* probe = nullptr;
};

TEST_F(InvokeTest, OnceAfterTheDelay) {
    probe->Invoke("Tick", 0.25f);
    EXPECT_TRUE(probe->IsInvoking("Tick"));
    // The frames end at 0.1, 0.2 and 0.3, so a delay of 0.25 runs out in the third.
    EXPECT_EQ(Run(4), (std::vector<int>{0, 0, 1, 1}));
    EXPECT_FALSE(probe->IsInvoking());
}

TEST_F(InvokeTest, RepeatingKeepsItsRhythmAndCancelStopsIt) {
    probe->InvokeRepeating("Tick", 0.1f, 0.2f);
    // Due at 0.1, 0.3 and 0.5, which are frames 1, 3 and 5.
    EXPECT_EQ(Run(6), (std::vector<int>{1, 1, 2, 2, 3, 3}));
    probe->CancelInvoke("Tick");
    EXPECT_EQ(Run(3), (std::vector<int>{3, 3, 3}));
}

TEST_F(InvokeTest, StandsStillAtTimeScaleZero) {
    probe->Invoke("Tick", 0.15f);
    engine::Time::SetTimeScale(0.0f);
    EXPECT_EQ(Run(10), std::vector<int>(10, 0));
    engine::Time::SetTimeScale(1.0f);
    // The ten frames at scale zero used up none of the delay: all 0.15 s are still to go and end
    // in the second frame.
    EXPECT_EQ(Run(2), (std::vector<int>{0, 1}));
}

TEST_F(InvokeTest, GoesOnWhileTheObjectIsInactiveAndEndsWithTheComponent) {
    probe->Invoke("Tick", 0.15f);
    probe->gameObject()->SetActive(false);
    EXPECT_EQ(Run(2), (std::vector<int>{0, 1}));

    probe->Invoke("Tick", 0.15f);
    engine::Destroy(probe->gameObject());
    // Destroy takes effect at the end of this frame, at 0.1 s. The call is due at 0.15 s, so it is
    // still pending when its component goes.
    host.Step(0.1f);
    probe = nullptr;
    host.Step(0.1f);  // would call into a destroyed component if the call outlived it
    SUCCEED();
}

TEST_F(InvokeTest, CancelAllAndUnknownOperations) {
    probe->Invoke("Tick", 0.1f);
    probe->InvokeRepeating("Tick", 0.1f, 0.1f);
    // Without a name it drops both the single and the repeating call.
    probe->CancelInvoke();
    EXPECT_FALSE(probe->IsInvoking());
    EXPECT_EQ(Run(3), (std::vector<int>{0, 0, 0}));

    engine::Debug::StartCapture();
    probe->Invoke("NoSuchOperation", 0.1f);
    // The name is checked when the call is scheduled; no frame has run yet.
    EXPECT_TRUE(engine::Debug::CapturedContains("Probe has no operation \"NoSuchOperation\"", engine::Debug::Level::Error));
    engine::Debug::StopCapture();
}

// The member operation itself names the call: the same schedule as by name, and a member the
// type does not describe is an error at the call.
TEST_F(InvokeTest, ByMemberOperation) {
    probe->InvokeRepeating(&Probe::Tick, 0.1f, 0.2f);
    EXPECT_TRUE(probe->IsInvoking(&Probe::Tick));
    EXPECT_TRUE(probe->IsInvoking("Tick")) << "the same call as by its described name";
    EXPECT_EQ(Run(3), (std::vector<int>{1, 1, 2}));
    probe->CancelInvoke(&Probe::Tick);
    EXPECT_FALSE(probe->IsInvoking());
    probe->Invoke(&Probe::Tick, 0.15f);
    // The counter goes on from 2, and the new delay ends in the second frame.
    EXPECT_EQ(Run(2), (std::vector<int>{2, 3}));

    engine::Debug::StartCapture();
    // Update is a public member but no described operation, so nothing may be scheduled.
    probe->Invoke(&Probe::Update, 0.1f);
    EXPECT_TRUE(engine::Debug::CapturedContains("Invoke: Probe describes no operation for the member given",
                                                engine::Debug::Level::Error));
    EXPECT_FALSE(probe->IsInvoking());
    EXPECT_FALSE(probe->IsInvoking(&Probe::Update));
    EXPECT_TRUE(engine::Debug::CapturedContains("IsInvoking: Probe describes no operation for the member given",
                                                engine::Debug::Level::Error));
    engine::Debug::StopCapture();
}

TEST_F(InvokeTest, CallScheduledDuringTheDuePassWaitsForTheNextFrame) {
    probe->Invoke("Tick", 0.05f);
    host.Step(0.1f);
    EXPECT_EQ(probe->counter, 1);
    // A delay of zero does not call at once: the counter stays at 1 until the next step.
    probe->Invoke("Tick", 0.0f);
    EXPECT_EQ(probe->counter, 1);
    host.Step(0.1f);
    EXPECT_EQ(probe->counter, 2);
}

}  // namespace
