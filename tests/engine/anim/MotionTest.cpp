// State motions: wheels that turn at a parameter's rate while a state is current, and parts that lean.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "tests/engine/anim/AnimatorFixture.h"

using namespace Norix;

namespace {

// Builds a small vehicle hierarchy and compares its parts' local rotations after a known number of
// frames. Built adds motions to the shared Vehicle controller, creates the named children and
// keeps pointers to the two that move, so it must run before a test uses `wheel` or `driver`. Spin
// adds up with time while its state is current; Angle follows the parameter's present value.
// Expected angles come from frames of 0.02 s.
class MotionTest : public NorixTest::AnimatorFixture {
protected:
    // A vehicle whose "Body/Wheel" turns 360 degrees a second times "WheelsSpeedMultiplier" while driving on
    // wheels, and whose "Driver" leans 20 degrees times "RotationCoefficient" in every state.
    Animator& Built() {
        AnimatorController& controller = Vehicle();
        AnimatorMotion spin;
        spin.kind = AnimatorMotionKind::Spin;
        spin.target = "Body/Wheel";
        spin.axis = Vec3(1, 0, 0);
        spin.degrees = 360.0f;
        spin.parameter = "WheelsSpeedMultiplier";
        AnimatorMotion lean;
        lean.kind = AnimatorMotionKind::Angle;
        lean.target = "Driver";
        lean.axis = Vec3(0, 0, 1);
        lean.degrees = 20.0f;
        lean.parameter = "RotationCoefficient";
        // Every state gets the lean, so a change of state doesn't interrupt it; the spin below
        // goes to WheelsMove alone.
        for (AnimatorState& state : controller.states)
            state.motions.push_back(lean);
        controller.states[1].motions.push_back(spin);
        SceneObject& vehicle = CreateObject("vehicle");
        SceneObject& body = CreateObject("Body", &vehicle.GetTransform());
        wheel = &CreateObject("Wheel", &body.GetTransform()).GetTransform();
        driver = &CreateObject("Driver", &vehicle.GetTransform()).GetTransform();
        // A rest rotation other than identity, set before the controller, reveals a lean that
        // replaces the rest rotation instead of adding to it.
        driver->SetLocalRotation(QuatFromEuler(Vec3(0, 90, 0)));
        auto* animator = vehicle.AddComponent<Animator>();
        animator->SetController(&controller);
        return *animator;
    }
    // Owned by the scene, and null until Built has run.
    Transform* wheel = nullptr;
    Transform* driver = nullptr;
};

TEST_F(MotionTest, WheelTurnsAtTheParametersRateOnlyWhileItsStateIsCurrent) {
    Animator& animator = Built();
    animator.SetBool("WheelsNow", true);
    animator.SetFloat("WheelsSpeedMultiplier", 0.5f);
    StepFrames(10);
    EXPECT_LT(Angle(wheel->LocalRotation(), Quat(1, 0, 0, 0)), 1e-3f);  // idle: still
    animator.SetBool("IsMove", true);
    StepFrames(1);  // enters the state and plays its first frame
    StepFrames(49);
    // 360 degrees times 0.5 over 50 frames of 0.02 s is 180 degrees. The entering frame counts,
    // hence 1 + 49.
    EXPECT_NEAR(Angle(wheel->LocalRotation(), Quat(1, 0, 0, 0)), 180.0f, 0.05f);
    animator.SetBool("IsMove", false);
    StepFrames(1);
    // Copied by value after the frame that leaves the state; ten more idle frames must not change
    // it.
    const Quat stopped = wheel->LocalRotation();
    StepFrames(10);
    EXPECT_LT(Angle(wheel->LocalRotation(), stopped), 1e-3f);
}

TEST_F(MotionTest, LeanHoldsTheRestRotationTurnedByTheParameter) {
    Animator& animator = Built();
    animator.SetFloat("RotationCoefficient", -1.0f);
    // Two frames, to show that the lean doesn't accumulate: it stays at -1 times 20 = -20 degrees,
    // not -40.
    StepFrames(2);
    EXPECT_LT(
        Angle(driver->LocalRotation(), QuatFromEuler(Vec3(0, 90, 0)) * AngleAxis(-20.0f, Vec3(0, 0, 1))),
        1e-3f);
    // With the parameter at 0 the part must return to its rest rotation, not keep the last lean.
    animator.SetFloat("RotationCoefficient", 0.0f);
    StepFrames(1);
    EXPECT_LT(Angle(driver->LocalRotation(), QuatFromEuler(Vec3(0, 90, 0))), 1e-3f);
}

// The faulty motion is dropped but its state stays usable: the animator still enters Idle.
TEST_F(MotionTest, MotionOfAMissingChildIsLeftOutWithAWarning) {
    AnimatorController& controller = Vehicle();
    AnimatorMotion spin;
    spin.target = "Body/Track";
    controller.states[0].motions.push_back(spin);
    Animator& animator = MakeAnimator(controller);
    StepFrames(3);
    EXPECT_EQ(StateOf(animator), "Idle");
    EXPECT_TRUE(Logs().Contains(
        LogLevel::Warning,
        "Animator: a motion of state 'Idle' moves 'Body/Track', which is no child; it is left out."));
}

}  // namespace
