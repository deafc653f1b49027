// Resumes async tasks on the main thread: millisecond waits on the real-time clock and yields to the next frame.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <unordered_set>
#include <vector>

#include "engine/routines/MainThreadQueue.h"

namespace Norix {

class TaskScheduler {
public:
    TaskScheduler();
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // The scheduler that task awaitables report to: the most recently constructed live one.
    static TaskScheduler* Current();

    // Resume `handle` on the main thread once the real-time clock reaches `wakeAt` seconds.
    void ResumeAt(double wakeAt, std::coroutine_handle<> handle);
    // Resume `handle` on the main thread in the next frame.
    void ResumeNextFrame(std::coroutine_handle<> handle);
    // Resume `handle` on the main thread in this frame's continuation pass.
    void Post(std::coroutine_handle<> handle);

    // Called by the frame loop when the frame begins.
    void SetTime(std::int64_t frame, double realTime);
    // Called once per frame by the frame loop: moves due timers and earlier frames' yields to the queue, runs it.
    void RunContinuations();

    double RealTime() const { return realTime_; }
    MainThreadQueue& Queue() { return queue_; }

    // Coroutine frames alive under this scheduler; destroyed with it so nothing leaks at shutdown.
    void Track(std::coroutine_handle<> handle) { live_.insert(handle.address()); }
    void Untrack(std::coroutine_handle<> handle) { live_.erase(handle.address()); }
    std::size_t LiveTasks() const { return live_.size(); }

    // Receives the exception of a task that faulted with nobody awaiting it.
    std::function<void(std::exception_ptr)> onUnobservedFault;

private:
    struct Timer {
        double wakeAt;
        std::uint64_t order;
        std::coroutine_handle<> handle;
    };
    struct Yield {
        std::int64_t frame;
        std::coroutine_handle<> handle;
    };

    void Resume(std::coroutine_handle<> handle);

    MainThreadQueue queue_;
    std::vector<Timer> timers_;
    std::vector<Yield> yields_;
    std::unordered_set<void*> live_;
    std::uint64_t timerOrder_ = 0;
    std::int64_t frame_ = 0;
    double realTime_ = 0.0;
    TaskScheduler* previous_;
};

}  // namespace Norix
