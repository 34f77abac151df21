#pragma once

#include "platform/core/Coro.h"

#include <exception>
#include <utility>

namespace mk {

class RoutineScheduler;

// What a suspended routine waits for.
enum class WakeKind {
    GameTime,     // game (scaled) time reaches wakeAt
    UnscaledTime, // unscaled time reaches wakeAt
    NextFrame,    // the next resumption step
};

// A timed routine: a C++20 coroutine that a component starts and the frame loop resumes.
// Write it as a member function returning Routine and co_await Wait(seconds) or NextFrame().
// Starting it (Component::StartRoutine) runs its first step at once, up to its first wait.
class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        WakeKind wakeKind = WakeKind::NextFrame;
        double wakeAt = 0;
        unsigned long long suspendedInStep = 0;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Kept suspended at the end so the scheduler sees done() and frees the frame itself.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(handle); }
    // Hands the coroutine frame over to the scheduler.
    Handle Release() { return std::exchange(handle, {}); }

private:
    void Destroy() {
        if (handle)
            handle.destroy();
        handle = {};
    }
    Handle handle;
};

// co_await Wait(s): resume once game time has advanced by s seconds. Frozen while time scale is 0.
struct Wait {
    explicit Wait(float seconds, WakeKind kind = WakeKind::GameTime)
        : seconds(seconds), kind(kind) {}
    float seconds;
    WakeKind kind;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// co_await WaitUnscaled(s): as Wait, in unscaled (real) time, so it runs on during a pause.
inline Wait WaitUnscaled(float seconds) {
    return Wait(seconds, WakeKind::UnscaledTime);
}

// co_await NextFrame(): resume at the next resumption step, whatever the time scale.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

} // namespace mk
