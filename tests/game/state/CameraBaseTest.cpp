// The level camera: easing towards the followed transform per frame and view switches by game state.
#include <gmock/gmock.h>

#include <memory>

#include "tests/game/state/CameraFixture.h"

namespace Tractor {
namespace {

using CameraTest::ExpectNear;
using CameraTest::kEpsilon;
using CameraTest::View;

// Drives a camera through following, game state changes and shakes, and compares its position and
// rotation with values worked out from the target and the config. The fixture's target starts at
// (10, 0, 0), so the default offset (0, 5, -5) puts the goal at (10, 5, -5). Tests that need other
// speeds or rotations write them into the config before MakeCamera. The first easing step runs
// inside StartFollowTo and later ones with each stepped frame, so expected positions count one
// step more than the frames.
class CameraBaseTest : public CameraTest::CameraFixture {};

// The share is the speed held between 0 and 1: -2 covers nothing of the way and 3 covers all of
// it, without passing the goal.
struct EasingCase {
    const char* name;
    float speed;
    float share;  // of the remaining way covered per frame
};

class CameraEasingTest : public CameraBaseTest, public ::testing::WithParamInterface<EasingCase> {};

TEST_P(CameraEasingTest, EachFrameCoversTheSpeedsShareOfTheRemainingWay) {
    config->defaultCameraPreferences.speed = GetParam().speed;
    // Leaves the rotation out of play, so the cases differ in the position's easing alone.
    config->defaultCameraPreferences.rotationSpeed = 0;
    CameraBase& camera = MakeCamera();
    const float share = GetParam().share;

    camera.StartFollowTo(target);  // the first step runs inside the call
    // Target plus offset. The camera starts at the origin, so with a speed of 0.25 the first step
    // ends at (2.5, 1.25, -1.25).
    const Norix::Vec3 goal(10, 5, -5);
    ExpectNear(camera.Position(), goal * share);

    target->SetPosition({14, 0, 2});
    // Read before the frame because the share applies to the way still left. With 0.25, x goes
    // from 2.5 towards 14 and ends at 2.5 + 11.5 * 0.25 = 5.375.
    const Norix::Vec3 before = camera.Position();
    StepFrames(1);
    ExpectNear(camera.Position(), before + (Norix::Vec3(14, 5, -3) - before) * share);
}

INSTANTIATE_TEST_SUITE_P(Speeds, CameraEasingTest,
                         ::testing::Values(EasingCase{"One", 1.0f, 1.0f}, EasingCase{"Quarter", 0.25f, 0.25f},
                                           EasingCase{"Zero", 0.0f, 0.0f},
                                           EasingCase{"Negative", -2.0f, 0.0f},
                                           EasingCase{"AboveOne", 3.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraBaseTest, WithSpeedOneTheCameraSitsAtTheTargetPlusOffsetEveryFrame) {
    CameraBase& camera = MakeCamera();
    camera.StartFollowTo(target);
    for (int frame = 0; frame < 5; ++frame) {
        // Moved before the frame is stepped, so a camera lagging one frame behind would be off by
        // (1.5, 0, 0.5).
        target->Translate({1.5f, 0, 0.5f});
        StepFrames(1);
        ExpectNear(camera.Position(), target->Position() + Norix::Vec3(0, 5, -5));
    }
}

TEST_F(CameraBaseTest, ARotationSpeedAboveOneOvershootsTheGoalRotation) {
    const Norix::Quat goal = Norix::QuatFromEuler(Norix::Vec3(0, 40, 0));
    config->defaultCameraPreferences.rotation = goal;
    // Unlike the position's speed, this one is not held to 1. The bound of 60 degrees lies clearly
    // past the goal of 40 and leaves the exact overshoot open.
    config->defaultCameraPreferences.rotationSpeed = 2.0f;
    CameraBase& camera = MakeCamera();

    camera.StartFollowTo(target);

    // The yaw is taken from the forward vector because it has a sign. The angle to the goal could
    // not tell an overshoot from a shortfall: 80 and 0 degrees are both 40 away.
    const Norix::Vec3 forward = camera.Rotation() * Norix::Vec3(0, 0, 1);
    const float yaw = glm::degrees(std::atan2(forward.x, forward.z));
    EXPECT_GT(yaw, 60.0f) << "the camera turned to " << yaw << " degrees, the goal is 40";
    // Going past the goal can take a quaternion off unit length, and it must be normalized to
    // remain a pure rotation.
    EXPECT_NEAR(glm::length(camera.Rotation()), 1.0f, kEpsilon);
}

TEST_F(CameraBaseTest, ARotationSpeedOfAHalfTurnsPartWay) {
    const Norix::Quat goal = Norix::QuatFromEuler(Norix::Vec3(0, 40, 0));
    config->defaultCameraPreferences.rotation = goal;
    config->defaultCameraPreferences.rotationSpeed = 0.5f;
    CameraBase& camera = MakeCamera();

    camera.StartFollowTo(target);
    // The camera starts 40 degrees from the goal, so the bounds only ask that it has moved and has
    // not arrived.
    const float afterOne = Norix::Angle(camera.Rotation(), goal);
    EXPECT_GT(afterOne, 1.0f);
    EXPECT_LT(afterOne, 39.0f);
    StepFrames(1);
    EXPECT_LT(Norix::Angle(camera.Rotation(), goal), afterOne);
}

TEST_F(CameraBaseTest, DestroyingTheFollowedTransformEndsTheFollowingWhereTheCameraStands) {
    // At half speed the camera is still short of its goal after three steps, at 0.875 of the way,
    // so any further easing would show.
    config->defaultCameraPreferences.speed = 0.5f;
    CameraBase& camera = MakeCamera();
    camera.StartFollowTo(target);
    StepFrames(2);
    const Norix::Vec3 where = camera.Position();

    Norix::Destroy(&target->GetSceneObject());
    StepFrames(5);

    EXPECT_EQ(camera.CurrentFollowTarget(), nullptr);
    // Compared exactly, without a tolerance, since a camera that is left alone keeps the very same
    // values.
    EXPECT_EQ(camera.Position(), where);
}

TEST_F(CameraBaseTest, SwitchingToGameTwiceJumpsToTheDefaultViewBothTimes) {
    // With so low a speed a single step covers a tenth of the way, which makes a jump easy to tell
    // from easing.
    config->defaultCameraPreferences.speed = 0.1f;
    config->defaultCameraPreferences.rotationSpeed = 0.1f;
    config->defaultCameraPreferences.rotation = Norix::QuatFromEuler(Norix::Vec3(45, 0, 0));
    CameraBase& camera = MakeCamera();
    camera.StartFollowTo(target);

    camera.HandleGameStateChanged(GameState::Game);
    ExpectNear(camera.Position(), Norix::Vec3(10, 5, -5));
    EXPECT_LT(Norix::Angle(camera.Rotation(), config->defaultCameraPreferences.rotation), 0.01f);

    target->SetPosition({-20, 0, 30});
    StepFrames(1);
    // One eased step from (10, 5, -5) towards (-20, 5, 25) only reaches (7, 5, -2), so the next
    // switch has a long way to jump.
    ASSERT_GT(glm::length(camera.Position() - Norix::Vec3(-20, 5, 25)), 1.0f)
        << "the camera was expected to ease";
    // The state is Game already; the call must still jump and not be skipped as no change.
    camera.HandleGameStateChanged(GameState::Game);
    ExpectNear(camera.Position(), Norix::Vec3(-20, 5, 25));
}

// The view is a pointer to member, so a case can name a config field before any config exists; it
// is resolved against the test's own config.
struct ViewCase {
    const char* name;
    GameState state;
    CameraPreferences CameraConfig::*view;  // null: the view in force stays
};

class CameraViewTest : public CameraBaseTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(CameraViewTest, EachGameStateSelectsItsView) {
    CameraBase& camera = MakeCamera();
    // Passes through the three views first and ends on Complete, so a state without a view of its
    // own has a known one to keep.
    camera.HandleGameStateChanged(GameState::Repair);
    camera.HandleGameStateChanged(GameState::Game);
    camera.HandleGameStateChanged(GameState::Complete);
    // A copy, so that the switch below cannot change the values compared against.
    const CameraPreferences before = camera.CurrentCameraPreferences();

    camera.HandleGameStateChanged(GetParam().state);

    const CameraPreferences& expected = GetParam().view ? (*config).*GetParam().view : before;
    EXPECT_EQ(camera.CurrentCameraPreferences().offset, expected.offset);
    EXPECT_EQ(camera.CurrentCameraPreferences().speed, expected.speed);
    EXPECT_EQ(camera.CurrentCameraPreferences().rotationSpeed, expected.rotationSpeed);
}

INSTANTIATE_TEST_SUITE_P(
    States, CameraViewTest,
    ::testing::Values(ViewCase{"Game", GameState::Game, &CameraConfig::defaultCameraPreferences},
                      ViewCase{"Repair", GameState::Repair, &CameraConfig::repairCameraPreferences},
                      ViewCase{"Complete", GameState::Complete, &CameraConfig::winCameraPreferences},
                      ViewCase{"Initialization", GameState::Initialization, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraBaseTest, TheRepairViewIsEasedIntoNotJumpedTo) {
    CameraBase& camera = MakeCamera();
    camera.StartFollowTo(target);
    ExpectNear(camera.Position(), Norix::Vec3(10, 5, -5));

    camera.HandleGameStateChanged(GameState::Repair);
    // The switch itself must not move the camera; the new view takes effect with the next frame.
    ExpectNear(camera.Position(), Norix::Vec3(10, 5, -5));
    StepFrames(1);
    // The repair goal is (8, 3, -3) and its speed 0.5, so one frame ends halfway, at (9, 4, -4).
    ExpectNear(camera.Position(),
               Norix::Vec3(10, 5, -5) + (Norix::Vec3(8, 3, -3) - Norix::Vec3(10, 5, -5)) * 0.5f);
}

TEST_F(CameraBaseTest, StopFollowLeavesTheCameraWhereItIs) {
    CameraBase& camera = MakeCamera();
    camera.StartFollowTo(target);
    camera.StopFollow();
    const Norix::Vec3 where = camera.Position();

    // Moved far off so that a jump by the Game state would show: with a target still followed the
    // camera would land at (50, 5, 45).
    target->SetPosition({50, 0, 50});
    StepFrames(3);
    camera.HandleGameStateChanged(GameState::Game);

    EXPECT_EQ(camera.Position(), where);
    EXPECT_EQ(camera.CurrentFollowTarget(), nullptr);
}

// A following camera gets its position anew every frame, while a standing one does not, so there
// the jolt itself has to be taken back out.
struct ShakeCase {
    const char* name;
    bool following;
};

class CameraShakeTest : public CameraBaseTest, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(CameraShakeTest, AShakeJoltsTheCameraWithinItsStrengthAndEndsWhereItWouldBeWithout) {
    CameraBase& camera = MakeCamera();
    if (GetParam().following)
        camera.StartFollowTo(target);  // speed 1: at the target plus the offset every frame
    const Norix::Vec3 rest = camera.Position();

    camera.Shake(0.5f, 0.4f);
    float widest = 0.0f;
    for (int frame = 0; frame < 15; ++frame) {
        StepFrames(1);
        widest = std::max(widest, glm::distance(camera.Position(), rest));
        // Allows the full strength on two axes at once, 0.5 * sqrt(2) or about 0.707, plus a
        // little for rounding.
        EXPECT_LE(glm::distance(camera.Position(), rest), 0.5f * std::sqrt(2.0f) + 1e-4f);
    }
    // The widest distance is used because a single frame's jolt may happen to fall close to the
    // rest position.
    EXPECT_GT(widest, 0.15f) << "the shake hardly moved the camera";
    StepFrames(10);

    EXPECT_FALSE(camera.IsShaking());
    ExpectNear(camera.Position(), rest);
}

INSTANTIATE_TEST_SUITE_P(Cameras, CameraShakeTest,
                         ::testing::Values(ShakeCase{"Standing", false}, ShakeCase{"Following", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraBaseTest, StoppingTheFollowMidShakeTakesTheJoltBackOut) {
    CameraBase& camera = MakeCamera();
    camera.StartFollowTo(target);
    const Norix::Vec3 rest = camera.Position();
    camera.Shake(0.5f, 1.0f);
    StepFrames(3);
    // Makes sure a jolt is in the position at this moment; otherwise the check after StopFollow
    // would prove nothing.
    ASSERT_GT(glm::distance(camera.Position(), rest), 1e-3f);

    camera.StopFollow();

    EXPECT_FALSE(camera.IsShaking());
    ExpectNear(camera.Position(), rest);
}

TEST_F(CameraBaseTest, AShakeOfNoStrengthOrNoTimeDoesNothing) {
    CameraBase& camera = MakeCamera();
    const Norix::Vec3 rest = camera.Position();
    // Each call has one argument of zero and the other valid, so either zero alone must be enough
    // to start no shake.
    camera.Shake(0.0f, 1.0f);
    camera.Shake(0.5f, 0.0f);
    StepFrames(3);
    EXPECT_FALSE(camera.IsShaking());
    EXPECT_EQ(camera.Position(), rest);
}

}  // namespace
}  // namespace Tractor
