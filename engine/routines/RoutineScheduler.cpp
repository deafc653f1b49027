// Entries keep start order; stopped entries are released at once unless running, then compacted.
#include "engine/routines/RoutineScheduler.h"

#include <algorithm>

namespace Norix {

namespace {
// Keeps started routines in one vector and resumes those that are due. SetTime must supply the
// frame's clock before ResumeDue checks the waits against it. Start and ResumeDue both step a
// routine through Resume, which also cleans up after it ends or is stopped. Release destroys a
// coroutine frame but leaves its entry in place, and Compact removes such entries after the pass,
// so indexes hold while it runs. This pointer lets awaitables find the scheduler.
RoutineScheduler* g_current = nullptr;
}

RoutineScheduler::RoutineScheduler() : previous_(g_current) { g_current = this; }

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : entries_) {
        if (entry.handle) entry.handle.destroy();
    }
    if (g_current == this) g_current = previous_;
}

RoutineScheduler* RoutineScheduler::Current() { return g_current; }

RoutineHandle RoutineScheduler::Start(Routine routine, const void* owner) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    // Ids only grow and entries are appended, which keeps entries_ sorted by id; the binary search
    // in Find depends on it.
    const std::uint64_t id = nextId_++;
    entries_.push_back(Entry{handle, owner, id, false, false});
    Resume(entries_.size() - 1);
    return RoutineHandle{id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (Entry* entry = Find(handle.id)) {
        entry->stopped = true;
        // A frame must not be destroyed while it is executing, so a running routine is only marked
        // here and Resume releases it once it suspends.
        if (!entry->running) Release(*entry);
    }
}

void RoutineScheduler::StopAll(const void* owner) {
    for (auto& entry : entries_) {
        if (entry.owner == owner && !entry.stopped) {
            entry.stopped = true;
            if (!entry.running) Release(entry);
        }
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const Entry* entry = Find(handle.id);
    return entry && !entry->stopped;
}

std::size_t RoutineScheduler::Count(const void* owner) const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [owner](const Entry& e) {
        return e.owner == owner && !e.stopped;
    }));
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

void RoutineScheduler::SetTime(std::int64_t frame, double scaledTime, double realTime) {
    frame_ = frame;
    scaledTime_ = scaledTime;
    realTime_ = realTime;
}

namespace {
// Frame times are floats summed in doubles; a wait of exactly N frames must not slip to N + 1.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

bool RoutineScheduler::IsDue(const Entry& entry) const {
    const auto& promise = entry.handle.promise();
    switch (promise.wait) {
        case RoutineWait::NextFrame: return frame_ > promise.suspendFrame;
        case RoutineWait::ScaledSeconds: return scaledTime_ + kTimeTolerance >= promise.wakeAt;
        case RoutineWait::RealSeconds: return realTime_ + kTimeTolerance >= promise.wakeAt;
        // A waiter started after its target can resume in the same pass in which the target ends;
        // one started before it is checked too early and resumes in the next pass.
        case RoutineWait::OtherRoutine: return !IsRunning(RoutineHandle{promise.waitFor});
    }
    return true;
}

void RoutineScheduler::ResumeDue() {
    // Index-based: routines started during the pass are appended and not visited until the next frame.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].stopped || !IsDue(entries_[i])) continue;
        Resume(i);
    }
    Compact();
}

// Takes an index and copies the handle and id, since a reference into entries_ could dangle after
// resume(). The entry is still there to be found, because only Compact erases and it keeps running
// entries.
void RoutineScheduler::Resume(std::size_t index) {
    Routine::Handle handle = entries_[index].handle;
    const std::uint64_t id = entries_[index].id;
    entries_[index].running = true;
    handle.resume();
    // The routine may have started others (reallocating entries_) or stopped itself.
    Entry* entry = Find(id);
    entry->running = false;
    if (handle.done()) {
        // Copied out first, because Release destroys the promise that holds it. onError comes
        // last, when the entry is no longer needed, so the callback may start routines.
        std::exception_ptr error = handle.promise().error;
        entry->stopped = true;
        Release(*entry);
        if (error && onError) onError(error);
    } else if (entry->stopped) {
        Release(*entry);
    }
}

void RoutineScheduler::Release(Entry& entry) {
    if (entry.handle) {
        Routine::Handle handle = entry.handle;
        // Cleared before destroy(), so destructors in the frame that call back into Stop find no
        // handle to destroy twice.
        entry.handle = nullptr;
        handle.destroy();
    }
    needsCompact_ = true;
}

void RoutineScheduler::Compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    std::erase_if(entries_, [](const Entry& e) { return e.stopped && !e.running && !e.handle; });
}

RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const Entry& e, std::uint64_t value) { return e.id < value; });
    // lower_bound gives the first id not below the one sought: among 2, 5 and 9, a search for 6
    // lands on 9 and yields null.
    return it != entries_.end() && it->id == id ? &*it : nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) const {
    return const_cast<RoutineScheduler*>(this)->Find(id);
}

}  // namespace Norix
