// The scheduler on its own, stepping a clock of the test's: no world, no engine, and a clock
// far from the engine's so that a wait counted from the wrong clock shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Probe.h"
#include "engine/core/Routine.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/TypeInfo.h"

using engine::Scheduler;

namespace {

class SchedulerTest : public ::testing::Test {
  protected:
    // Frames of `dt` on the test's clock; each runs the due pass, then the end-of-frame pass.
    std::vector<int> Run(int frames, double dt) {
        std::vector<int> seen;
        for (int i = 0; i < frames; ++i) {
            clock.time += dt;
            clock.unscaledTime += dt;
            clock.frame += 1;
            scheduler.RunDue(clock);
            journal.push_back("--");
            scheduler.RunEndOfFrame(clock);
            seen.push_back(calls);
        }
        return seen;
    }

    Scheduler::Clock clock{100.0, 200.0, 50};
    Scheduler scheduler;
    Probe owner, other;  // keys only: neither is in a world
    int calls = 0;
    std::vector<std::string> journal;
    engine::Operation count{
        "Count", [this](engine::Component&, const engine::OperationArg&) { ++calls; }, {}};
};

TEST_F(SchedulerTest, DelayedCallsComeDueOnTheClockTheyAreHanded) {
    scheduler.Invoke(clock, &owner, &count, 0.75f, 0.0f, false);
    EXPECT_TRUE(scheduler.IsInvoking(&owner, &count));
    EXPECT_EQ(Run(4, 0.25), (std::vector<int>{0, 0, 1, 1}));
    EXPECT_FALSE(scheduler.IsInvoking(&owner, nullptr));
}

TEST_F(SchedulerTest, ARepeatingCallCountsFromItsDueTimeNotFromWhenItRan) {
    // Due at +0.5, then every 0.75; frames of 0.5 see it late at +1.5 and still on time at +2.
    scheduler.Invoke(clock, &owner, &count, 0.5f, 0.75f, true);
    EXPECT_EQ(Run(7, 0.5), (std::vector<int>{1, 1, 2, 3, 3, 4, 5}));
    scheduler.CancelInvokes(&owner, &count);
    EXPECT_EQ(Run(2, 0.5), (std::vector<int>{5, 5}));
}

TEST_F(SchedulerTest, ACallScheduledDuringTheDuePassWaitsForTheNextPass) {
    engine::Operation again{"Again",
                            [this](engine::Component& c, const engine::OperationArg&) {
                                ++calls;
                                scheduler.Invoke(clock, &c, &count, 0.0f, 0.0f, false);
                            },
                            {}};
    scheduler.Invoke(clock, &owner, &again, 0.0f, 0.0f, false);
    EXPECT_EQ(Run(2, 0.1), (std::vector<int>{1, 2}));
}

engine::Routine Waits(std::vector<std::string>& out) {
    out.push_back("start");
    co_await engine::WaitForSeconds(1.0f);
    out.push_back("scaled");
    co_await engine::WaitForSecondsRealtime(0.5f);
    out.push_back("real");
    co_await engine::NextFrame();
    out.push_back("next frame");
    co_await engine::EndOfFrame();
    out.push_back("end of frame");
}

TEST_F(SchedulerTest, RoutineWaitsCountFromTheClockWhereTheRoutineSuspends) {
    scheduler.StartRoutine(clock, &owner, Waits(journal));
    EXPECT_EQ(journal, (std::vector<std::string>{"start"})) << "runs at once up to its first wait";
    // Frames of 0.25 s ("--" ends each due pass): a second after the start, half a second after
    // that, the next frame, and the end of that frame.
    Run(7, 0.25);
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "--", "--", "--", "scaled", "--", "--", "real",
                                                 "--", "next frame", "--", "end of frame"}));
    EXPECT_EQ(scheduler.routineCount(), 0u) << "a finished routine is gone";
}

engine::Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await engine::NextFrame();
    }
}

TEST_F(SchedulerTest, ForgettingAnOwnerEndsItsCallsAndRoutinesOnly) {
    int ownerTicks = 0, otherTicks = 0;
    scheduler.StartRoutine(clock, &owner, Forever(ownerTicks));
    scheduler.StartRoutine(clock, &other, Forever(otherTicks));
    scheduler.Invoke(clock, &owner, &count, 0.1f, 0.1f, true);
    scheduler.Invoke(clock, &other, &count, 0.1f, 0.1f, true);
    Run(1, 0.1);
    scheduler.ForgetOwners([this](const engine::Component& c) { return &c == &owner; });
    EXPECT_FALSE(scheduler.IsInvoking(&owner, nullptr));
    EXPECT_TRUE(scheduler.IsInvoking(&other, nullptr));
    EXPECT_EQ(scheduler.routineCount(), 1u);
    calls = 0;
    Run(2, 0.1);
    EXPECT_EQ(ownerTicks, 2);
    EXPECT_EQ(otherTicks, 4);
    EXPECT_EQ(calls, 2) << "only the other owner's call repeats";
}

}  // namespace
