// The recent frames as the performance monitor shows them: frames per second, frame time (median and worst of
// the last second), simulation and rendering time, draw calls and heap memory. Front ends record every frame;
// recording is a copy into a ring, so it costs next to nothing while nothing is shown. Per engine.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/FrameTimeStats.h"

namespace Norix {

struct FrameMetricsSummary {
    std::size_t frames = 0;        // frames of the last second summarised
    double framesPerSecond = 0.0;  // those frames over the time they took
    double medianFrameSeconds = 0.0;
    double worstFrameSeconds = 0.0;
    double simulationSeconds = 0.0;  // median of the same frames
    double renderingSeconds = 0.0;   // median of the same frames
    std::size_t drawCalls = 0;       // of the latest frame: the scene's (shadows too)
    std::size_t uiDrawCalls = 0;     // and the UI's
    std::size_t heapBytes = 0;       // allocated from the heap now
};

class FrameMetrics final : public EngineSubsystem {
public:
    // Frames kept: a second's worth up to this rate, and the monitor's graph.
    static constexpr std::size_t kCapacity = 256;
    // The span summarised, in seconds of frame time.
    static constexpr double kWindowSeconds = 1.0;

    explicit FrameMetrics(Engine& /*engine*/) {}

    // One frame: `frameSeconds` from its start to the next frame's start, split as `sample` says.
    void Record(const FrameSample& sample, double frameSeconds);
    // The frames of the last second (the latest frame at least); all zero before the first frame.
    FrameMetricsSummary Summarise() const;
    // The frame times of the latest `count` frames (fewer when fewer were recorded), oldest first, into
    // `out`.
    void RecentFrameSeconds(std::size_t count, std::vector<double>& out) const;
    std::size_t Count() const { return count_; }

    // Bytes the process has allocated from the heap and not freed (0 where the C library cannot tell).
    static std::size_t HeapBytesInUse();

private:
    struct Frame {
        FrameSample sample;
        double seconds = 0.0;
    };
    // The frame `age` frames before the latest (0: the latest); `age` below Count().
    const Frame& Back(std::size_t age) const;

    std::array<Frame, kCapacity> frames_{};
    std::size_t next_ = 0;   // where the next frame goes
    std::size_t count_ = 0;  // frames held, up to kCapacity
};

}  // namespace Norix
