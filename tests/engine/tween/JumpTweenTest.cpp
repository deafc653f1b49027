// Jumps: the ground part moves evenly, each hop peaks at its middle at the given height, and the hop lands
// exactly on the end point.
#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/JumpTrack.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace Norix;

namespace {

// Checks Tweens::Jump by stepping frames and reading the target's position, and
// JumpTrack::HopHeight directly. A jump is treated as two parts: an even movement along the
// straight line from start to end, and a hop height added to y. The tests compare the sampled path
// with that line, with the given height at the middle of a hop, and with the end point.
class JumpTweenTest : public NorixTest::TweenFixture {};

TEST_F(JumpTweenTest, OneHopPeaksAtItsMiddleWhileTheGroundPartMovesEvenly) {
    Transform& trunk = MakeTarget("trunk", Vec3(10, 1, 20));
    const Vec3 landing(12, 0.16f, 24);
    Tweens::Jump(trunk, landing, 3.0f, 1, 0.5f);
    // The start plus 20 frames of 0.025 s makes 21 points covering the full 0.5 s, so index 10 is
    // the exact middle.
    std::vector<Vec3> path{trunk.Position()};
    for (int frame = 0; frame < 20; ++frame) {
        StepFrames(1, 0.025f);
        path.push_back(trunk.Position());
    }
    for (std::size_t i = 1; i < path.size(); ++i) {
        const Vec2 step(path[i].x - path[i - 1].x, path[i].z - path[i - 1].z);
        // The ground distance is the length of (2, 4), about 4.472, so each of the 20 frames must
        // cover about 0.2236.
        EXPECT_NEAR(glm::length(step), glm::length(Vec2(2, 4)) / 20.0f, 1e-4f) << "frame " << i;
    }
    EXPECT_NEAR(path[10].x, 11.0f, 1e-4f);
    EXPECT_NEAR(path[10].z, 22.0f, 1e-4f);
    // Half way, the line between heights 1 and 0.16 is at 0.58, and the full hop of 3 on top gives
    // 3.58.
    EXPECT_NEAR(path[10].y, (1.0f + 0.16f) * 0.5f + 3.0f, 1e-4f);
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Height of the straight line at point i; the path must stay between this line and 3 above
        // it.
        const float line = 1.0f + (0.16f - 1.0f) * static_cast<float>(i) / 20.0f;
        EXPECT_GE(path[i].y, line - 1e-4f);
        EXPECT_LE(path[i].y, line + 3.0f + 1e-4f);
    }
    EXPECT_EQ(path.back(), landing);
}

TEST_F(JumpTweenTest, HeightAboveTheLineRisesAndFallsOncePerHop) {
    struct Sample {
        float t;
        int hops;
        float height;
    };
    // The heights fit 4 * 3 * p * (1 - p), where p is the progress within one hop. With two hops,
    // t = 0.125 is a quarter of the first hop, so 4 * 3 * 0.25 * 0.75 = 2.25.
    const Sample samples[] = {{0.0f, 1, 0.0f},     {0.25f, 1, 2.25f},  {0.5f, 1, 3.0f},  {1.0f, 1, 0.0f},
                              {0.25f, 2, 3.0f},    {0.5f, 2, 0.0f},    {0.75f, 2, 3.0f}, {0.125f, 2, 2.25f},
                              {1.0f / 6, 3, 3.0f}, {1.0f / 3, 3, 0.0f}};
    for (const Sample& s : samples) {
        EXPECT_NEAR(JumpTrack::HopHeight(s.t, 3.0f, s.hops), s.height, 1e-4f) << s.t << " of " << s.hops;
    }
}

TEST_F(JumpTweenTest, TwoHopsTouchTheLineHalfWayAndPeakAtEachMiddle) {
    Transform& block = MakeTarget("block", Vec3(0, 0.5f, 0));
    // Two hops in one second last 0.5 s each, so the peaks fall at 0.25 s and 0.75 s, at 0.5 + 2 =
    // 2.5, with a touch of the line between them.
    Tweens::Jump(block, Vec3(4, 0.5f, 0), 2.0f, 2, 1.0f);
    StepSeconds(0.25f, 0.05f);
    EXPECT_NEAR(block.Position().y, 2.5f, 1e-4f);
    EXPECT_NEAR(block.Position().x, 1.0f, 1e-4f);
    StepSeconds(0.25f, 0.05f);
    EXPECT_NEAR(block.Position().y, 0.5f, 1e-4f);
    StepSeconds(0.25f, 0.05f);
    EXPECT_NEAR(block.Position().y, 2.5f, 1e-4f);
}

}  // namespace
