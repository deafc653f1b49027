// Owns started routines, resumes each once per frame when its wait is over, and kills them with their host.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

#include "engine/routines/Routine.h"

namespace Norix {

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // The scheduler that awaitables report to: the most recently constructed live one.
    static RoutineScheduler* Current();

    // Starts `routine` for `owner` and runs its first step inside this call.
    RoutineHandle Start(Routine routine, const void* owner);

    // Stops one routine; a routine may stop itself (its frame is released when it next suspends).
    void Stop(RoutineHandle handle);
    // Stops every routine of `owner`.
    void StopAll(const void* owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t Count(const void* owner) const;
    std::size_t Count() const;

    // Called by the frame loop before the per-frame callbacks of the frame.
    void SetTime(std::int64_t frame, double scaledTime, double realTime);
    // Resumes the routines whose wait is over. Routines started during the pass wait for the next one.
    void ResumeDue();

    // Receives exceptions that escape a routine; the routine ends, the frame loop goes on.
    std::function<void(std::exception_ptr)> onError;

    std::int64_t Frame() const { return frame_; }
    double ScaledTime() const { return scaledTime_; }
    double RealTime() const { return realTime_; }

private:
    struct Entry {
        Routine::Handle handle;
        const void* owner;
        std::uint64_t id;
        bool running;
        bool stopped;
    };

    bool IsDue(const Entry& entry) const;
    void Resume(std::size_t index);
    void Release(Entry& entry);
    void Compact();
    Entry* Find(std::uint64_t id);
    const Entry* Find(std::uint64_t id) const;

    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    std::int64_t frame_ = 0;
    double scaledTime_ = 0.0;
    double realTime_ = 0.0;
    bool needsCompact_ = false;
    RoutineScheduler* previous_;
};

}  // namespace Norix
