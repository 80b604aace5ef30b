#pragma once
#include <coroutine>
#include <functional>
#include <memory>

namespace engine {

// What a suspended routine waits for; the Scheduler checks it once per frame. The awaitable
// says how long; the scheduler pins it to its clock when the routine suspends.
struct RoutineWait {
    enum class Kind { None, NextFrame, EndOfFrame, ScaledTime, RealTime, Condition };
    Kind kind = Kind::None;
    double seconds = 0.0;   // ScaledTime / RealTime: how long
    double until = 0.0;     // ScaledTime / RealTime: when, once anchored
    long long frame = 0;    // NextFrame: frame count at suspension, once anchored
    bool anchored = false;
    std::function<bool()> condition;
};

// A resumable routine: a C++20 coroutine returning Routine, started with
// Component::StartCoroutine. Move-only; the Scheduler owns it once started.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to its new owner.
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    Handle handle_ = nullptr;
};

// Identifies a started routine so that it can be stopped; 0 is none.
struct RoutineHandle {
    long long id = 0;
    explicit operator bool() const { return id != 0; }
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// co_await NextFrame(): resume in the next frame's routine pass.
detail::WaitAwaiter NextFrame();
// co_await EndOfFrame(): resume after this frame is drawn.
detail::WaitAwaiter EndOfFrame();
// co_await WaitForSeconds(s): scaled time; stands still at time scale 0.
detail::WaitAwaiter WaitForSeconds(float seconds);
// co_await WaitForSecondsRealtime(s): unscaled time.
detail::WaitAwaiter WaitForSecondsRealtime(float seconds);
// co_await WaitUntil(f): checked once per frame, resumes the first frame f() is true.
detail::WaitAwaiter WaitUntil(std::function<bool()> condition);

// co_await WaitDone(request): until a handle (a download, an async load) reports done.
template <class H>
detail::WaitAwaiter WaitDone(std::shared_ptr<H> handle) {
    return WaitUntil([handle] { return handle->isDone(); });
}

}  // namespace engine
