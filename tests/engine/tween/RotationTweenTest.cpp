// Rotation tweens: the shorter way, whole turns, and the endless ray glow that must keep turning one way.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/tween/TweenFixture.h"

using namespace Norix;

namespace {

// Checks which way and how far Tweens::Rotate turns a target. The default mode and a quaternion
// target take the shorter arc, FastBeyond360 turns the full angle asked for, and Incremental loops
// add their turns together. The longest test samples an endless sequence once a second to prove
// that it keeps one direction through its half turns and restarts. Angles wrap at 360, so that
// test compares them through AngleGap.
class RotationTweenTest : public NorixTest::TweenFixture {};

// Signed difference a - b in degrees, -180 to 180.
float AngleGap(float a, float b) {
    // Adding 540, which is 360 + 180, keeps the argument of fmod positive for angles from 0 to
    // 360. For 10 and 350: -340 + 540 = 200, minus 180 gives 20.
    return std::fmod(a - b + 540.0f, 360.0f) - 180.0f;
}

TEST_F(RotationTweenTest, FastModeTakesTheShorterWay) {
    Transform& target = MakeTarget();
    Tweens::Rotate(target, Vec3(0, 270, 0), 1.0f).SetEase(Ease::Linear);
    StepSeconds(0.5f);
    EXPECT_NEAR(target.EulerAngles().y, 315.0f, 0.01f);  // -45: half of the -90 way
    StepSeconds(0.5f);
    EXPECT_NEAR(target.EulerAngles().y, 270.0f, 0.01f);
}

TEST_F(RotationTweenTest, FullModeTurnsEveryDegreeAsked) {
    Transform& target = MakeTarget();
    // 720 degrees in one second pass 180 at 0.25 s and 270 at 0.375 s. By the shorter way there
    // would be no turn at all, since 720 is the same orientation as 0.
    Tweens::Rotate(target, Vec3(0, 720, 0), 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    StepSeconds(0.25f, 0.025f);
    EXPECT_NEAR(target.EulerAngles().y, 180.0f, 0.01f);
    StepSeconds(0.125f, 0.025f);
    EXPECT_NEAR(target.EulerAngles().y, 270.0f, 0.01f);
    StepSeconds(0.625f, 0.025f);
    // Compared as rotations because an Euler angle at the end of a full turn could read as about 0
    // or about 360.
    EXPECT_NEAR(Angle(target.Rotation(), Quat(1, 0, 0, 0)), 0.0f, 0.01f);
}

TEST_F(RotationTweenTest, RotationTargetTurnsAboutOneAxisByTheShorterArc) {
    Transform& target = MakeTarget();
    target.SetRotation(QuatFromEuler(Vec3(0, 350, 0)));
    // From 350 to 30 the shorter arc is 40 degrees through zero, so half way is 370, read as 10.
    Tweens::Rotate(target, QuatFromEuler(Vec3(0, 30, 0)), 1.0f).SetEase(Ease::Linear);
    StepSeconds(0.5f);
    EXPECT_NEAR(target.EulerAngles().y, 10.0f, 0.01f);
    EXPECT_NEAR(target.EulerAngles().x, 0.0f, 0.01f);
}

TEST_F(RotationTweenTest, GlowLoopKeepsTurningTheSameWayThroughHalfTurnsAndRestarts) {
    Transform& rays = MakeTarget("rays");
    Sequence glow = Tweens::CreateSequence();
    // A half turn is equally long both ways, so the direction has to come from the angles given.
    // Ending at 360 matches the start at 0, so the restart shows no jump.
    glow.Append(Tweens::Rotate(rays, Vec3(0, 0, 180), 10.0f).SetEase(Ease::Linear))
        .Append(Tweens::Rotate(rays, Vec3(0, 0, 360), 10.0f).SetEase(Ease::Linear))
        .SetLoops(-1);
    // Sampled once a second over two and a half loops, the angle grows by 18 degrees every second.
    float previous = 0.0f;
    for (int second = 1; second <= 50; ++second) {
        StepSeconds(1.0f, 0.05f);
        const float expected = static_cast<float>((second * 18) % 360);
        const float angle = ZAngle(rays);
        // The first check catches a turn in the wrong direction between two samples, the second
        // any drift from the ideal angle, such as 25 * 18 = 450, or 90, at 25 s.
        EXPECT_NEAR(AngleGap(angle, previous), 18.0f, 0.05f) << "at " << second << " s";
        EXPECT_NEAR(AngleGap(angle, expected), 0.0f, 0.05f) << "at " << second << " s";
        previous = angle;
    }
    EXPECT_TRUE(glow.IsActive());
}

TEST_F(RotationTweenTest, IncrementalRotationLoopsAddUp) {
    Transform& target = MakeTarget();
    // Each loop starts where the last one ended: 2.5 loops of 90 degrees give 225, and three give
    // 270.
    Tweens::Rotate(target, Vec3(0, 90, 0), 0.1f).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
    StepSeconds(0.25f, 0.05f);
    EXPECT_NEAR(target.EulerAngles().y, 225.0f, 0.01f);
    StepSeconds(0.05f, 0.05f);
    EXPECT_NEAR(target.EulerAngles().y, 270.0f, 0.01f);
}

}  // namespace
