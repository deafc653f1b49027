// Medians and the worst frame over the frames whose times add up to the last second, newest first.
#include "engine/platform/FrameMetrics.h"

#include <algorithm>

#if defined(__GLIBC__) || defined(__EMSCRIPTEN__)
#include <malloc.h>
#endif

namespace Norix {

// Keeps recent frames in a ring buffer that overwrites the oldest entry once full, and derives
// statistics from it on request. Record advances `next_`, and Back counts backwards from there, so
// age 0 is the newest frame. Summarise and RecentFrameSeconds both read through Back and keep
// their ages below `count_`.
void FrameMetrics::Record(const FrameSample& sample, double frameSeconds) {
    frames_[next_] = Frame{sample, std::max(frameSeconds, 0.0)};
    next_ = (next_ + 1) % kCapacity;
    count_ = std::min(count_ + 1, kCapacity);
}

const FrameMetrics::Frame& FrameMetrics::Back(std::size_t age) const {
    // Adding kCapacity first keeps the unsigned subtraction from wrapping. With a capacity of 4
    // and `next_` at 0, age 0 gives slot 3.
    return frames_[(next_ + kCapacity - 1 - age) % kCapacity];
}

FrameMetricsSummary FrameMetrics::Summarise() const {
    FrameMetricsSummary summary;
    summary.heapBytes = HeapBytesInUse();
    if (count_ == 0)
        return summary;
    std::vector<double> frameTimes, simulation, rendering;
    double total = 0.0;
    // The total is tested before a frame is added, so the frame that crosses the window still
    // counts: with a one-second window, frames of 0.4 s give three frames and 1.2 s.
    for (std::size_t age = 0; age < count_ && (age == 0 || total < kWindowSeconds); ++age) {
        const Frame& frame = Back(age);
        total += frame.seconds;
        frameTimes.push_back(frame.seconds);
        simulation.push_back(frame.sample.simulationSeconds);
        rendering.push_back(frame.sample.renderingSeconds);
    }
    summary.frames = frameTimes.size();
    summary.framesPerSecond = total > 0.0 ? static_cast<double>(summary.frames) / total : 0.0;
    // Passed without a move because the maximum below still needs the values; the other two lists
    // are done with and can be moved.
    summary.medianFrameSeconds = FrameTimeStats::Percentile(frameTimes, 0.5);
    summary.worstFrameSeconds = *std::max_element(frameTimes.begin(), frameTimes.end());
    summary.simulationSeconds = FrameTimeStats::Percentile(std::move(simulation), 0.5);
    summary.renderingSeconds = FrameTimeStats::Percentile(std::move(rendering), 0.5);
    summary.drawCalls = Back(0).sample.drawCalls;
    summary.uiDrawCalls = Back(0).sample.uiDrawCalls;
    return summary;
}

void FrameMetrics::RecentFrameSeconds(std::size_t count, std::vector<double>& out) const {
    out.clear();
    const std::size_t shown = std::min(count, count_);
    // Counts down to age 0, so `out` runs from oldest to newest.
    for (std::size_t age = shown; age-- > 0;)
        out.push_back(Back(age).seconds);
}

std::size_t FrameMetrics::HeapBytesInUse() {
#if defined(__GLIBC__)
    // Small blocks come from the arenas, large ones are mapped on their own.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#elif defined(__EMSCRIPTEN__)
    const struct mallinfo info = mallinfo();
    return static_cast<std::size_t>(info.uordblks);
#else
    return 0;
#endif
}

}  // namespace Norix
