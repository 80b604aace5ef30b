#pragma once
#include <functional>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;
struct Operation;

// Delayed self-calls and routines, keyed by their owning component. The scheduler reads no
// clock of its own: every call that needs the time is handed the frame's clock, so a test
// can step one by hand.
//
// Delayed calls are keyed by (owner, operation); a repeating call subtracts its interval
// rather than restarting from the time it ran, so it does not drift. Calls scheduled while
// the due pass runs wait for the next pass, even when already due. Routines run at once up to
// their first wait; a wait for seconds or for the next frame counts from the clock of the
// moment the routine suspends.
class Scheduler {
  public:
    struct Clock {
        double time = 0.0;          // scaled game time
        double unscaledTime = 0.0;  // unscaled game time
        long long frame = 0;        // frame count
    };

    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void Invoke(const Clock& now, Component* owner, const Operation* op, float delay, float repeatRate,
                bool repeating);
    void CancelInvokes(const Component* owner, const Operation* op /* null: all */);
    bool IsInvoking(const Component* owner, const Operation* op /* null: any */) const;

    RoutineHandle StartRoutine(const Clock& now, Component* owner, Routine routine);
    void StopRoutine(const Component* owner, RoutineHandle handle);
    void StopRoutines(const Component* owner);
    size_t routineCount() const;

    // Everything scheduled by owners that are gone ends, in one pass however many go.
    void ForgetOwners(const std::function<bool(const Component&)>& gone);

    // The frame's pass after Update: delayed calls that came due, then routines whose wait is
    // over (next frame, seconds, a condition).
    void RunDue(const Clock& now);
    // The pass after the frame is drawn: routines waiting for the end of the frame.
    void RunEndOfFrame(const Clock& now);

  private:
    struct InvokeEntry {
        Component* owner;
        const Operation* op;
        double due;
        double rate;
        bool repeating;
        bool dead;
    };
    struct RoutineEntry {
        Component* owner;
        Routine::Handle handle;
        long long id;
        bool dead;
    };

    void RunInvokes(const Clock& now);
    void RunRoutines(const Clock& now, bool endOfFrame);
    // Turns the wait a routine has just suspended on into a point of the given clock.
    static void Anchor(RoutineWait& wait, const Clock& now);
    void CompactRoutines();

    std::vector<InvokeEntry> invokes_;
    std::vector<RoutineEntry> routines_;
    long long nextRoutineId_ = 1;
    int routineDepth_ = 0;  // routine passes and starts in progress (nested starts)
};

}  // namespace engine
