// Awaitables record what the routine waits for in its promise; the scheduler reads it each frame.
#include "engine/routines/Routine.h"

#include "engine/routines/RoutineScheduler.h"

namespace Norix {

// Moves coroutine frames between owners and notes what a suspended routine waits for. A Routine
// destroys its frame unless Release hands it on; each await_suspend goes through SetWait, whose
// promise fields RoutineScheduler::IsDue reads later. The times come from
// RoutineScheduler::Current().
Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

Routine::Handle Routine::Release() noexcept {
    Handle handle = handle_;
    handle_ = nullptr;
    return handle;
}

namespace {
// suspendFrame matters to NextFrame: a routine suspended in frame 7 is due from frame 8, never
// again within 7.
void SetWait(Routine::Handle handle, RoutineWait wait, double wakeAt, std::uint64_t waitFor) {
    auto& promise = handle.promise();
    RoutineScheduler* scheduler = RoutineScheduler::Current();
    promise.wait = wait;
    promise.wakeAt = wakeAt;
    promise.waitFor = waitFor;
    promise.suspendFrame = scheduler ? scheduler->Frame() : 0;
}
}  // namespace

void NextFrame::await_suspend(Routine::Handle handle) const noexcept {
    SetWait(handle, RoutineWait::NextFrame, 0.0, 0);
}

// The wake time is absolute: 0.5 seconds requested at scaled time 12.0 stores 12.5.
void WaitSeconds::await_suspend(Routine::Handle handle) const noexcept {
    RoutineScheduler* scheduler = RoutineScheduler::Current();
    SetWait(handle, RoutineWait::ScaledSeconds, (scheduler ? scheduler->ScaledTime() : 0.0) + seconds, 0);
}

void WaitRealSeconds::await_suspend(Routine::Handle handle) const noexcept {
    RoutineScheduler* scheduler = RoutineScheduler::Current();
    SetWait(handle, RoutineWait::RealSeconds, (scheduler ? scheduler->RealTime() : 0.0) + seconds, 0);
}

// Returning true skips the suspension, so the awaiting routine carries on within the same resume.
bool WaitRoutine::await_ready() const noexcept {
    RoutineScheduler* scheduler = RoutineScheduler::Current();
    return !scheduler || !scheduler->IsRunning(other);
}

void WaitRoutine::await_suspend(Routine::Handle handle) const noexcept {
    SetWait(handle, RoutineWait::OtherRoutine, 0.0, other.id);
}

}  // namespace Norix
