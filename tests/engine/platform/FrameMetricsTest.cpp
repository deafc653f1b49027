// The monitor's figures: the frames of the last second summarised, the graph's recent frames in order, and
// the ring of frames wrapping without losing the newest.
#include <gtest/gtest.h>

#include "engine/platform/FrameMetrics.h"
#include "tests/support/EngineFixture.h"

namespace {

using Norix::FrameMetrics;
using Norix::FrameSample;

// Feeds made-up frame times to the metrics subsystem and checks the figures it derives, so no real
// clock is involved. Frames go in oldest first, and a summary reaches back from the newest until
// the durations add up to a second. The last test overfills the ring to show which frames survive
// and in what order they are read back.
class FrameMetricsTest : public NorixTest::EngineFixture {
protected:
    FrameMetrics& Metrics() { return GetEngine().GetSubsystem<FrameMetrics>(); }
    // Rendering gets whatever the simulation leaves of the frame time, so the two parts add up to
    // it. UI draw calls are fixed at 2.
    void Record(int frames, double seconds, double simulation = 0.0, std::size_t drawCalls = 0) {
        for (int i = 0; i < frames; ++i)
            Metrics().Record(FrameSample{simulation, seconds - simulation, drawCalls, 2}, seconds);
    }
};

TEST_F(FrameMetricsTest, SummarisesTheFramesOfTheLastSecond) {
    EXPECT_EQ(Metrics().Summarise().frames, 0u);
    Record(100, 0.1);  // ten seconds ago and older: out of the window
    Record(58, 0.016, 0.004, 7);
    Record(1, 0.05, 0.01, 9);
    Record(1, 0.016, 0.004, 12);
    const Norix::FrameMetricsSummary summary = Metrics().Summarise();
    // 0.016 * 59 + 0.05 = 0.994 s: one old frame more reaches the second.
    EXPECT_EQ(summary.frames, 61u);
    // The rate divides by the time the 61 frames really took, 1.094 s, and not by one second.
    EXPECT_NEAR(summary.framesPerSecond, 61.0 / (0.994 + 0.1), 1e-9);
    EXPECT_DOUBLE_EQ(summary.medianFrameSeconds, 0.016);
    EXPECT_DOUBLE_EQ(summary.worstFrameSeconds, 0.1);
    EXPECT_DOUBLE_EQ(summary.simulationSeconds, 0.004);
    EXPECT_NEAR(summary.renderingSeconds, 0.012, 1e-12);
    EXPECT_EQ(summary.drawCalls, 12u) << "the latest frame's";
    EXPECT_EQ(summary.uiDrawCalls, 2u);
}

// The newest frame counts even when it alone exceeds the window, so the rate is 1 / 2.0 = 0.5.
TEST_F(FrameMetricsTest, ALongFrameIsASecondOfItsOwn) {
    Record(10, 0.016);
    Record(1, 2.0);
    const Norix::FrameMetricsSummary summary = Metrics().Summarise();
    EXPECT_EQ(summary.frames, 1u);
    EXPECT_DOUBLE_EQ(summary.framesPerSecond, 0.5);
    EXPECT_DOUBLE_EQ(summary.worstFrameSeconds, 2.0);
}

TEST_F(FrameMetricsTest, RecentFramesComeOldestFirstAcrossTheRingsEnd) {
    const int total = static_cast<int>(FrameMetrics::kCapacity) + 10;
    // Each duration carries its frame number in milliseconds, so a value read back tells which
    // frame it was. The ten extra frames overwrite 1 to 10, which leaves 11 as the oldest.
    for (int frame = 1; frame <= total; ++frame)
        Metrics().Record(FrameSample{}, frame * 0.001);
    EXPECT_EQ(Metrics().Count(), FrameMetrics::kCapacity);
    std::vector<double> recent;
    Metrics().RecentFrameSeconds(3, recent);
    ASSERT_EQ(recent.size(), 3u);
    EXPECT_DOUBLE_EQ(recent[0], (total - 2) * 0.001);
    EXPECT_DOUBLE_EQ(recent[2], total * 0.001);
    // Asking for more than is stored returns what there is, and the vector's earlier three values
    // are replaced, not kept.
    Metrics().RecentFrameSeconds(10000, recent);
    EXPECT_EQ(recent.size(), FrameMetrics::kCapacity);
    EXPECT_DOUBLE_EQ(recent.front(), 11 * 0.001);
}

}  // namespace
