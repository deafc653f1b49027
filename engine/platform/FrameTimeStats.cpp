// Nearest-rank percentiles: the smallest value with at least the fraction of samples at or below it.
#include "engine/platform/FrameTimeStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Norix {

// `values` is taken by copy because it is sorted here, so the caller's order stays as it was.
double FrameTimeStats::Percentile(std::vector<double> values, double fraction) {
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    // With 10 values, 0.5 gives rank 5, the fifth smallest and so the lower of the two middle
    // ones, while 0.99 gives rank 10, the largest. No values are averaged.
    const double rank = std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(values.size()));
    // Ranks count from 1 and indices from 0. A fraction of 0 gives rank 0, which is mapped to the
    // smallest value because taking 1 from it would wrap round.
    const std::size_t index = rank < 1.0 ? 0 : static_cast<std::size_t>(rank) - 1;
    return values[std::min(index, values.size() - 1)];
}

// `pick` turns a sample into the one number to rank. The template can be defined here because it
// is private and called from this source file alone.
template <class Pick>
TimeSummary FrameTimeStats::Summarise(Pick pick) const {
    std::vector<double> values;
    values.reserve(samples_.size());
    for (const FrameSample& sample : samples_)
        values.push_back(pick(sample));
    return TimeSummary{Percentile(values, 0.5), Percentile(values, 0.99)};
}

TimeSummary FrameTimeStats::Simulation() const {
    return Summarise([](const FrameSample& s) { return s.simulationSeconds; });
}

TimeSummary FrameTimeStats::Rendering() const {
    return Summarise([](const FrameSample& s) { return s.renderingSeconds; });
}

// The two parts are added per frame before ranking, so this is not the sum of the other two
// medians: frames of (1, 5), (2, 1) and (3, 3) have a median total of 6, but part medians of 2 and
// 3.
TimeSummary FrameTimeStats::Total() const {
    return Summarise([](const FrameSample& s) { return s.simulationSeconds + s.renderingSeconds; });
}

// The median is one of the recorded counts, not an average, so casting back from double drops no
// fraction.
std::size_t FrameTimeStats::MedianDrawCalls() const {
    const TimeSummary calls =
        Summarise([](const FrameSample& s) { return static_cast<double>(s.drawCalls); });
    return static_cast<std::size_t>(calls.median);
}

std::size_t FrameTimeStats::MedianUiDrawCalls() const {
    const TimeSummary calls =
        Summarise([](const FrameSample& s) { return static_cast<double>(s.uiDrawCalls); });
    return static_cast<std::size_t>(calls.median);
}

std::string FrameTimeStats::Report() const {
    const auto line = [](const char* name, TimeSummary summary) {
        char text[128];
        std::snprintf(text, sizeof text, "  %-11s median %7.3f ms   p99 %7.3f ms\n", name,
                      summary.median * 1000.0, summary.p99 * 1000.0);
        return std::string(text);
    };
    std::string report = "Frame times over " + std::to_string(Count()) + " frames:\n";
    report += line("simulation", Simulation());
    report += line("rendering", Rendering());
    report += line("total", Total());
    report += "  draw calls  median " + std::to_string(MedianDrawCalls()) + " per frame for the scene, " +
              std::to_string(MedianUiDrawCalls()) + " for the UI\n";
    return report;
}

}  // namespace Norix
