// Frame pacing at the target rate and the frame-time figures of a run.
#include <gtest/gtest.h>

#include "engine/platform/FramePacer.h"
#include "engine/platform/FrameTimeStats.h"
#include "engine/platform/PlatformSettings.h"
#include "tests/support/EngineFixture.h"

namespace {

// Checks frame pacing, the percentile figures of a run and the limits on platform settings. The
// pacer is handed the time at which a frame's work ended and returns how long to wait, so the
// tests can play the clock with plain numbers. It keeps state between calls: the first call starts
// a grid and later ones aim at its next point. The statistics collect samples first and work out
// medians and percentiles from them.
TEST(FramePacer, StartsFramesOnASteadyGrid) {
    Norix::FramePacer pacer;
    const double period = 1.0 / 50.0;
    // Frames of 5 ms work each: the first one starts the grid, the others wait out their period.
    double start = 10.0;
    // The grid starts where the first frame's work ends, at 10.005, and not at the 10.0 where it
    // began.
    EXPECT_DOUBLE_EQ(pacer.WaitAfterFrame(start + 0.005, 50), 0.0);
    start += 0.005;
    for (int frame = 1; frame <= 5; ++frame) {
        const double end = start + 0.005;
        // The first pass ends its work at 10.010 and the next grid point is 10.025, so the wait is
        // 0.015. Measuring from the grid and not from the last wait keeps errors from adding up.
        const double wait = pacer.WaitAfterFrame(end, 50);
        EXPECT_NEAR(end + wait, 10.005 + frame * period, 1e-9) << frame;
        start = end + wait;
    }
}

TEST(FramePacer, ALateFrameDoesNotMakeTheNextOnesRush) {
    Norix::FramePacer pacer;
    pacer.WaitAfterFrame(0.0, 30);                         // grid: 0, 1/30, 2/30 ...
    EXPECT_DOUBLE_EQ(pacer.WaitAfterFrame(0.2, 30), 0.0);  // 0.2 s late: a new grid from 0.2
    // The next start is one period after the late frame, at 0.2333, which leaves a wait of 0.0233.
    // On the old grid several points would already have passed, and the frames after it would run
    // without a wait.
    EXPECT_NEAR(pacer.WaitAfterFrame(0.21, 30), 0.2 + 1.0 / 30.0 - 0.21, 1e-9);
    // A rate change takes effect at once; rates below one count as one frame per second.
    Norix::FramePacer slow;
    slow.WaitAfterFrame(0.0, 0);
    EXPECT_NEAR(slow.WaitAfterFrame(0.5, 0), 0.5, 1e-9);
}

// Nearest rank picks a value that is really in the data and never averages two: half of four
// values is rank 2, which gives 2 and not 2.5. An empty list gives 0.
TEST(FrameTimeStats, MedianAndNinetyNinthPercentileByNearestRank) {
    EXPECT_DOUBLE_EQ(Norix::FrameTimeStats::Percentile({}, 0.5), 0.0);
    EXPECT_DOUBLE_EQ(Norix::FrameTimeStats::Percentile({3, 1, 2}, 0.5), 2.0);
    EXPECT_DOUBLE_EQ(Norix::FrameTimeStats::Percentile({4, 1, 3, 2}, 0.5), 2.0);

    Norix::FrameTimeStats stats;
    for (int i = 1; i <= 200; ++i) {
        // Simulation times run from 1 to 200 ms, so the median is rank 100 and the 99th percentile
        // rank 198. Every third sample has 7 draw calls, 66 of 200, so the median stays at 5.
        stats.Add({0.001 * i, 0.002, static_cast<std::size_t>(i % 3 == 0 ? 7 : 5), 2});
    }
    EXPECT_DOUBLE_EQ(stats.Simulation().median, 0.100);
    EXPECT_DOUBLE_EQ(stats.Simulation().p99, 0.198);
    EXPECT_DOUBLE_EQ(stats.Rendering().p99, 0.002);
    EXPECT_NEAR(stats.Total().median, 0.102, 1e-12);
    EXPECT_EQ(stats.MedianDrawCalls(), 5u);
    EXPECT_EQ(stats.MedianUiDrawCalls(), 2u);
    const std::string report = stats.Report();
    EXPECT_NE(report.find("Frame times over 200 frames:"), std::string::npos);
    EXPECT_NE(report.find("simulation  median 100.000 ms   p99 198.000 ms"), std::string::npos);
    EXPECT_NE(report.find("draw calls  median 5 per frame for the scene, 2 for the UI"), std::string::npos);
}

class PlatformSettingsTest : public NorixTest::EngineFixture {};

TEST_F(PlatformSettingsTest, KeepsValuesADeviceCanHonour) {
    auto& settings = GetEngine().GetSubsystem<Norix::PlatformSettings>();
    EXPECT_EQ(settings.TargetFrameRate(), 60);
    EXPECT_EQ(settings.SleepTimeout(), Norix::PlatformSettings::kSystemSetting);
    // The order matters: 0 comes right after 120, so reading 60 shows a return to the default and
    // not a request that was ignored.
    const struct { int requested, frameRate; } rates[] = {{30, 30}, {120, 120}, {0, 60}, {-5, 60}};
    for (const auto& rate : rates) {
        settings.SetTargetFrameRate(rate.requested);
        EXPECT_EQ(settings.TargetFrameRate(), rate.frameRate) << rate.requested;
    }
    const struct {
        int requested, timeout;
    } timeouts[] = {{300, 300},
                    {0, Norix::PlatformSettings::kSystemSetting},
                    {-1, Norix::PlatformSettings::kNeverSleep},
                    {-2, Norix::PlatformSettings::kSystemSetting},
                    {-7, Norix::PlatformSettings::kSystemSetting}};
    for (const auto& timeout : timeouts) {
        settings.SetSleepTimeout(timeout.requested);
        EXPECT_EQ(settings.SleepTimeout(), timeout.timeout) << timeout.requested;
    }
}

}  // namespace
