// Async tasks: eager coroutines whose waits resume on the main thread; an exception faults the task only.
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

#include "engine/routines/TaskScheduler.h"

namespace Norix {

template <class T = void>
class Task;

namespace detail {

template <class T>
struct TaskState {
    bool done = false;
    std::exception_ptr error;
    std::coroutine_handle<> continuation;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
};

template <class T>
struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    TaskScheduler* scheduler = TaskScheduler::Current();

    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class Promise>
        bool await_suspend(std::coroutine_handle<Promise> handle) noexcept {
            auto& promise = handle.promise();
            promise.state->done = true;
            if (promise.scheduler) {
                promise.scheduler->Untrack(handle);
                if (promise.state->continuation) {
                    promise.scheduler->Post(promise.state->continuation);
                } else if (promise.state->error && promise.scheduler->onUnobservedFault) {
                    promise.scheduler->onUnobservedFault(promise.state->error);
                }
            }
            return false;  // the frame is released now; the result lives on in the shared state
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { state->error = std::current_exception(); }
};

template <class T>
struct TaskPromise : TaskPromiseBase<T> {
    Task<T> get_return_object();
    template <class U>
    void return_value(U&& value) {
        this->state->value.emplace(std::forward<U>(value));
    }
};

template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
    Task<void> get_return_object();
    void return_void() { state->value.emplace(true); }
};

}  // namespace detail

// A running or finished async computation. Dropping the Task does not cancel it.
template <class T>
class Task {
public:
    using promise_type = detail::TaskPromise<T>;

    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}

    bool IsValid() const { return state_ != nullptr; }
    bool IsCompleted() const { return state_ && state_->done; }
    bool IsFaulted() const { return state_ && state_->done && state_->error; }
    bool IsCompletedSuccessfully() const { return IsCompleted() && !state_->error; }
    std::exception_ptr Error() const { return state_ ? state_->error : nullptr; }

    // The result of a task that completed successfully; throws std::logic_error otherwise.
    decltype(auto) Result() const {
        if (!IsCompletedSuccessfully()) throw std::logic_error("Task has no result");
        if constexpr (!std::is_void_v<T>) return (*state_->value);
    }

    // Awaiting resumes the awaiting task on the main thread; a fault is rethrown into the awaiter.
    auto operator co_await() const noexcept {
        struct Awaiter {
            std::shared_ptr<detail::TaskState<T>> state;
            bool await_ready() const noexcept { return !state || state->done; }
            void await_suspend(std::coroutine_handle<> handle) const noexcept { state->continuation = handle; }
            decltype(auto) await_resume() const {
                if (!state) throw std::logic_error("Awaiting an empty task");
                if (state->error) std::rethrow_exception(state->error);
                if constexpr (!std::is_void_v<T>) return std::move(*state->value);
            }
        };
        return Awaiter{state_};
    }

private:
    std::shared_ptr<detail::TaskState<T>> state_;
};

namespace detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() {
    if (this->scheduler) this->scheduler->Track(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
    return Task<T>(this->state);
}
inline Task<void> TaskPromise<void>::get_return_object() {
    if (scheduler) scheduler->Track(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
    return Task<void>(state);
}
}  // namespace detail

// co_await Delay(ms): resume on the main thread once `milliseconds` of the engine's real time have passed.
struct Delay {
    int milliseconds;
    bool await_ready() const noexcept { return milliseconds <= 0; }
    void await_suspend(std::coroutine_handle<> handle) const {
        TaskScheduler* scheduler = TaskScheduler::Current();
        if (!scheduler) throw std::logic_error("No task scheduler");
        scheduler->ResumeAt(scheduler->RealTime() + milliseconds / 1000.0, handle);
    }
    void await_resume() const noexcept {}
};

// co_await YieldFrame(): resume on the main thread in the next frame.
struct YieldFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const {
        TaskScheduler* scheduler = TaskScheduler::Current();
        if (!scheduler) throw std::logic_error("No task scheduler");
        scheduler->ResumeNextFrame(handle);
    }
    void await_resume() const noexcept {}
};

}  // namespace Norix
