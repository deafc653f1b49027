// Timers fire in wake-time order, ties in the order they were set; every resume happens on the main thread.
#include "engine/routines/TaskScheduler.h"

#include <algorithm>

namespace Norix {

namespace {
TaskScheduler* g_current = nullptr;
// Frame times are floats summed in doubles; a wait of exactly N frames must not slip to N + 1.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

TaskScheduler::TaskScheduler() : previous_(g_current) { g_current = this; }

TaskScheduler::~TaskScheduler() {
    // Suspended tasks are never resumed after shutdown; their frames are released here.
    std::vector<void*> frames(live_.begin(), live_.end());
    live_.clear();
    for (void* address : frames) std::coroutine_handle<>::from_address(address).destroy();
    if (g_current == this) g_current = previous_;
}

TaskScheduler* TaskScheduler::Current() { return g_current; }

void TaskScheduler::ResumeAt(double wakeAt, std::coroutine_handle<> handle) {
    timers_.push_back(Timer{wakeAt, timerOrder_++, handle});
}

void TaskScheduler::ResumeNextFrame(std::coroutine_handle<> handle) { yields_.push_back(Yield{frame_, handle}); }

void TaskScheduler::Post(std::coroutine_handle<> handle) {
    queue_.Post([this, handle] { Resume(handle); });
}

void TaskScheduler::Resume(std::coroutine_handle<> handle) {
    handle.resume();
}

void TaskScheduler::SetTime(std::int64_t frame, double realTime) {
    frame_ = frame;
    realTime_ = realTime;
}

void TaskScheduler::RunContinuations() {
    const double realTime = realTime_;
    const std::int64_t frame = frame_;

    std::vector<Timer> due;
    auto split = std::stable_partition(timers_.begin(), timers_.end(),
                                       [realTime](const Timer& t) { return t.wakeAt > realTime + kTimeTolerance; });
    due.assign(split, timers_.end());
    timers_.erase(split, timers_.end());
    std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
        return a.wakeAt != b.wakeAt ? a.wakeAt < b.wakeAt : a.order < b.order;
    });
    for (const Timer& timer : due) Post(timer.handle);

    auto yielded = std::stable_partition(yields_.begin(), yields_.end(),
                                         [frame](const Yield& y) { return y.frame >= frame; });
    for (auto it = yielded; it != yields_.end(); ++it) Post(it->handle);
    yields_.erase(yielded, yields_.end());

    queue_.RunPending();
}

}  // namespace Norix
