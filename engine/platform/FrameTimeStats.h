// Frame timings of a run, split into simulation (the engine's step without drawing) and rendering (building
// and drawing the frame, and presenting it), with the draw calls of each frame; summarised as median and
// 99th percentile.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Norix {

struct FrameSample {
    double simulationSeconds = 0.0;
    double renderingSeconds = 0.0;
    std::size_t drawCalls = 0;    // of the scene, its shadows included: one per mesh and material or caster
    std::size_t uiDrawCalls = 0;  // of the UI: one per run of primitives sharing a texture
};

struct TimeSummary {
    double median = 0.0;  // seconds
    double p99 = 0.0;     // seconds: 99 in 100 frames took at most this
};

class FrameTimeStats {
public:
    void Add(const FrameSample& sample) { samples_.push_back(sample); }
    std::size_t Count() const { return samples_.size(); }

    TimeSummary Simulation() const;
    TimeSummary Rendering() const;
    TimeSummary Total() const;
    // Per frame: the scene's, and the UI's.
    std::size_t MedianDrawCalls() const;
    std::size_t MedianUiDrawCalls() const;

    // Lines of milliseconds for a log or a terminal.
    std::string Report() const;

    // The nearest-rank percentile (`fraction` 0 to 1) of `values`; 0 when there are none.
    static double Percentile(std::vector<double> values, double fraction);

private:
    template <class Pick>
    TimeSummary Summarise(Pick pick) const;

    std::vector<FrameSample> samples_;
};

}  // namespace Norix
