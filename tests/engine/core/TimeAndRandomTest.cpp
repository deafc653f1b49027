// Frame timing on the manual clock and the reproducibility of the random source.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "tests/support/EngineFixture.h"

using namespace Norix;

namespace {

// Steps frames of chosen length and checks what the clock reports: scaled time, real time, the
// capped delta and the number of fixed steps. A second group needs no engine and compares two
// generators that share a seed.
class TimeTest : public NorixTest::EngineFixture {};

TEST_F(TimeTest, ScaledAndRealTimeAdvanceWithEachStep) {
    Time::SetTimeScale(0.5f);
    StepFrames(10, 0.1f);
    EXPECT_NEAR(Time::TimeSinceStart(), 0.5, 1e-6);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 1.0, 1e-6);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    EXPECT_EQ(Time::FrameCount(), 10);
}

TEST_F(TimeTest, LongFramesAreCutToTheMaximumDeltaTime) {
    StepFrames(1, 2.0f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 3.0f);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 2.0, 1e-9);
}

TEST_F(TimeTest, FixedStepsFollowTheAccumulatedTime) {
    int steps = 0;
    GetEngine().AddStageHandler(FrameStage::FixedStep, [&](float dt) {
        EXPECT_FLOAT_EQ(dt, 0.02f);
        ++steps;
    });
    // 0.15 / 0.02 is 7.5, so half a step stays accumulated; the later 50 frames add 50 steps to
    // it, making 57.
    StepFrames(3, 0.05f);  // 0.15 s: seven whole steps
    EXPECT_EQ(steps, 7);
    StepFrames(50, 0.02f);
    EXPECT_EQ(steps, 57);
}

TEST(RandomTest, SameSeedSameSequenceAndRangesHoldTheirBounds) {
    Random a(7), b(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int value = a.Range(2, 16);
        EXPECT_EQ(value, b.Range(2, 16));
        EXPECT_GE(value, 2);
        EXPECT_LT(value, 16);
        seen.insert(value);
        const float f = a.Range(-1.0f, 1.0f);
        // The result is dropped, but b must draw as often as a or the next integers would differ.
        b.Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    // The upper bound is exclusive for ints: 2 to 15 is 14 values.
    EXPECT_EQ(seen.size(), 14u);
    EXPECT_EQ(a.Range(5, 5), 5);
}

}  // namespace
