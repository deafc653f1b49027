// Timed routines: coroutines owned by a host and resumed once per frame by the RoutineScheduler.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>

namespace Norix {

class RoutineScheduler;

// What a suspended routine waits for.
enum class RoutineWait : std::uint8_t { NextFrame, ScaledSeconds, RealSeconds, OtherRoutine };

// Identifies a started routine; stays valid (and reads as not running) after the routine ends.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// The return type of a routine coroutine. Nothing runs until a host starts it.
class Routine {
public:
    struct promise_type {
        RoutineWait wait = RoutineWait::NextFrame;
        double wakeAt = 0.0;          // scaled or real seconds since start-up, by `wait`
        std::int64_t suspendFrame = 0;
        std::uint64_t waitFor = 0;    // routine id for OtherRoutine
        std::exception_ptr error;     // an exception that ended the routine

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Gives the coroutine frame to the caller (the scheduler), which then owns it.
    Handle Release() noexcept;

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_ = nullptr;
};

// co_await NextFrame(): resume in the next frame, after the per-frame callbacks.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

// co_await WaitSeconds(s): resume once s seconds of scaled game time have passed.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

// co_await WaitRealSeconds(s): resume once s seconds of real time have passed (ignores the time scale).
struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

// co_await handle: resume once another routine has ended (at once if it is not running).
struct WaitRoutine {
    RoutineHandle other;
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};
inline WaitRoutine operator co_await(RoutineHandle other) noexcept { return WaitRoutine{other}; }

}  // namespace Norix
