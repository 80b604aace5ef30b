/*
 * Runs delayed calls and coroutines for components, driven by RunDue and RunEndOfFrame with the
 * clock they are given. Entries are cancelled by marking them dead and erased later, because
 * component code called from a pass may schedule or cancel while the lists are being walked.
 * routineDepth_ counts the passes and starts in progress; coroutine frames are destroyed only when
 * it is back at 0, or with the scheduler.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/scene/TypeInfo.h"

namespace engine {

Scheduler::~Scheduler() {
    for (RoutineEntry& r : routines_)
        if (r.handle) r.handle.destroy();
}

// ---- delayed calls ---------------------------------------------------------------------

void Scheduler::Invoke(const Clock& now, Component* owner, const Operation* op, float delay, float repeatRate,
                       bool repeating) {
    invokes_.push_back({owner, op, now.time + std::max(0.0f, delay), repeatRate, repeating, false});
}

// Only marks the entries, so a call running inside RunInvokes can cancel itself or others without
// shifting the indexes of that loop.
void Scheduler::CancelInvokes(const Component* owner, const Operation* op) {
    for (InvokeEntry& e : invokes_)
        if (e.owner == owner && (!op || e.op == op)) e.dead = true;
}

bool Scheduler::IsInvoking(const Component* owner, const Operation* op) const {
    for (const InvokeEntry& e : invokes_)
        if (!e.dead && e.owner == owner && (!op || e.op == op)) return true;
    return false;
}

void Scheduler::RunInvokes(const Clock& clock) {
    // Calls scheduled during this pass wait for the next frame, even when already due.
    const size_t n = invokes_.size();
    const double now = clock.time;
    for (size_t i = 0; i < n; ++i) {
        if (invokes_[i].dead || invokes_[i].due > now) continue;
        // Copied out because the call below may schedule more and reallocate invokes_. For the
        // same reason the loop uses indexes, and the entry is updated before the call, which also
        // lets the call cancel its own repetition.
        Component* owner = invokes_[i].owner;
        const Operation* op = invokes_[i].op;
        if (invokes_[i].repeating) {
            // Subtracting the interval keeps a repeating call from drifting.
            const double rate = invokes_[i].rate > 0.0 ? invokes_[i].rate : 0.0;
            invokes_[i].due += rate;
            // Missed repetitions are dropped, not made up in a burst. With rate 0.5 and due 1.0, a
            // pass at 1.2 sets due to 1.5; a pass at 2.0 would leave 1.5 in the past, so due
            // becomes 2.5.
            if (invokes_[i].due <= now) invokes_[i].due = now + rate;
        } else {
            invokes_[i].dead = true;
        }
        if (!owner->destroyPending_) op->call(*owner, {});
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.dead; });
}

// ---- routines --------------------------------------------------------------------------

void Scheduler::Anchor(RoutineWait& w, const Clock& now) {
    // A wait is pinned once; pinning it again would push its end further away.
    if (w.anchored) return;
    w.anchored = true;
    switch (w.kind) {
        case RoutineWait::Kind::NextFrame:
            w.frame = now.frame;
            break;
        case RoutineWait::Kind::ScaledTime:
            w.until = now.time + w.seconds;
            break;
        case RoutineWait::Kind::RealTime:
            w.until = now.unscaledTime + w.seconds;
            break;
        default:
            break;
    }
}

RoutineHandle Scheduler::StartRoutine(const Clock& now, Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    const long long id = nextRoutineId_++;
    // Listed before the first resume, so that the routine can already be found and stopped while
    // it runs up to its first wait.
    routines_.push_back({owner, h, id, false});
    // A nonzero depth keeps a stop made from inside the routine from destroying the frame that is
    // executing.
    ++routineDepth_;
    h.resume();
    --routineDepth_;
    if (!h.done()) Anchor(h.promise().wait, now);
    // Looked up by id, since nested starts may have reallocated routines_. A routine that ended
    // without waiting is removed at once, yet its id is still returned; stopping that id later
    // matches nothing.
    for (RoutineEntry& e : routines_)
        if (e.id == id && h.done()) e.dead = true;
    if (routineDepth_ == 0) CompactRoutines();
    return {id};
}

void Scheduler::StopRoutine(const Component* owner, RoutineHandle handle) {
    for (RoutineEntry& e : routines_)
        if (e.owner == owner && e.id == handle.id) e.dead = true;
    if (routineDepth_ == 0) CompactRoutines();
}

void Scheduler::StopRoutines(const Component* owner) {
    for (RoutineEntry& e : routines_)
        if (e.owner == owner) e.dead = true;
    if (routineDepth_ == 0) CompactRoutines();
}

size_t Scheduler::routineCount() const {
    size_t n = 0;
    for (const RoutineEntry& e : routines_) n += e.dead ? 0 : 1;
    return n;
}

void Scheduler::ForgetOwners(const std::function<bool(const Component&)>& gone) {
    // Entries already dead are not shown to `gone`, so their owners are not touched again.
    for (InvokeEntry& e : invokes_)
        if (!e.dead && gone(*e.owner)) e.dead = true;
    for (RoutineEntry& r : routines_)
        if (!r.dead && r.owner && gone(*r.owner)) r.dead = true;
    if (routineDepth_ == 0) CompactRoutines();
}

// Call only at depth 0: destroying a frame that is still executing is undefined, and erasing would
// shift the indexes RunRoutines is using.
void Scheduler::CompactRoutines() {
    for (RoutineEntry& e : routines_)
        if (e.dead && e.handle) {
            e.handle.destroy();
            e.handle = nullptr;
        }
    std::erase_if(routines_, [](const RoutineEntry& e) { return e.dead; });
}

void Scheduler::RunDue(const Clock& now) {
    RunInvokes(now);
    RunRoutines(now, false);
}

void Scheduler::RunEndOfFrame(const Clock& now) { RunRoutines(now, true); }

void Scheduler::RunRoutines(const Clock& now, bool endOfFrame) {
    using Kind = RoutineWait::Kind;
    // Routines started during the pass are appended past n and left for a later pass.
    const size_t n = routines_.size();
    ++routineDepth_;
    for (size_t i = 0; i < n; ++i) {
        if (routines_[i].dead) continue;
        Routine::Handle h = routines_[i].handle;
        // The wait lives in the coroutine frame, so this reference stays valid when routines_
        // grows.
        RoutineWait& w = h.promise().wait;
        bool ready = false;
        if (endOfFrame) {
            ready = w.kind == Kind::EndOfFrame;
        } else {
            switch (w.kind) {
                case Kind::None:
                    ready = true;
                    break;
                case Kind::NextFrame:
                    // A routine suspended in frame 10 is ready from frame 11 on, even if this pass
                    // comes later in frame 10.
                    ready = now.frame > w.frame;
                    break;
                case Kind::EndOfFrame:
                    ready = false;
                    break;
                case Kind::ScaledTime:
                    ready = now.time >= w.until;
                    break;
                case Kind::RealTime:
                    ready = now.unscaledTime >= w.until;
                    break;
                case Kind::Condition:
                    ready = !w.condition || w.condition();
                    break;
            }
        }
        if (!ready) continue;
        // Clears the finished wait first. A routine that then suspends without setting a new one
        // has Kind::None and resumes in the next RunDue pass.
        w = RoutineWait{};
        h.resume();
        if (h.done())
            routines_[i].dead = true;
        else
            Anchor(h.promise().wait, now);
    }
    --routineDepth_;
    if (routineDepth_ == 0) CompactRoutines();
}

}  // namespace engine
