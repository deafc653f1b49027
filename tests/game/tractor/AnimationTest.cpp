// The vehicle's and the driver's animation parameters follow the tractor's hub: moving, the wheels' speed,
// wheels or track, and the driver's lean; the state hook subscribes whenever its state is entered.
#include "engine/anim/Animator.h"
#include "game/tractor/PlayerAnimatorController.h"
#include "game/tractor/TractorStateMachine.h"
#include "tests/game/tractor/TractorFixture.h"

namespace TractorTest {
namespace {

using Norix::Vec2;
using Norix::Vec3;

class AnimationTest : public TractorFixture {
protected:
    static Norix::Animator& Driver(Tractor::Tractor& tractor) {
        return *tractor.CacheTransform().Find("Driver")->GetSceneObject().GetComponent<Norix::Animator>();
    }
};

TEST_F(AnimationTest, TheVehicleAnimationFollowsTheJoystick) {
    Tractor::Tractor& tractor = MakeTractor();
    tractor.Init(nullptr);
    Norix::Animator& vehicle = *tractor.animator;
    const struct {
        Vec2 stick;
        bool moving;
        float wheels;
    } cases[] = {{{0.0f, 0.0f}, false, 0.0f}, {{0.5f, 0.0f}, true, 0.5f}, {{-0.6f, 0.8f}, true, 1.0f}};
    for (const auto& c : cases) {
        Drive(c.stick);
        StepFrames(1);
        EXPECT_EQ(vehicle.GetBool("IsMove"), c.moving) << c.stick.x << "," << c.stick.y;
        EXPECT_NEAR(vehicle.GetFloat("WheelsSpeedMultiplier"), c.wheels, 1e-6f);
    }
}

TEST_F(AnimationTest, TheVehicleBodyKindSwitchesBetweenWheelsAndTrack) {
    Tractor::Tractor& tractor = MakeTractor();
    tractor.Init(nullptr);
    Norix::Animator& vehicle = *tractor.animator;
    Tractor::TractorStateMachine& hub = *tractor.stateMachine;

    hub.InvokeVehicleUpgradedCallback(Tractor::VehicleType::Track);
    EXPECT_TRUE(vehicle.GetBool("TrackNow"));
    EXPECT_FALSE(vehicle.GetBool("WheelsNow"));
    StepFrames(2);
    EXPECT_EQ(vehicle.GetCurrentAnimatorStateInfo().name, "TrackIdle");

    hub.InvokeVehicleUpgradedCallback(Tractor::VehicleType::Wheels);
    EXPECT_TRUE(vehicle.GetBool("WheelsNow"));
    EXPECT_FALSE(vehicle.GetBool("TrackNow"));
    Drive({0.0f, 1.0f});
    StepFrames(2);
    EXPECT_EQ(vehicle.GetCurrentAnimatorStateInfo().name, "WheelsDrive");

    hub.InvokeVehicleUpgradedCallback(
        static_cast<Tractor::VehicleType>(7));  // an unknown kind changes nothing
    EXPECT_TRUE(vehicle.GetBool("WheelsNow"));
    EXPECT_FALSE(vehicle.GetBool("TrackNow"));
}

TEST_F(AnimationTest, TheDriverLeansAgainstTheJoysticksHorizontalShare) {
    Tractor::Tractor& tractor = MakeTractor();
    StepFrames(1);  // the driver's controller is enabled before the tractor is initialised
    tractor.Init(nullptr);
    Norix::Animator& driver = Driver(tractor);
    const struct {
        Vec2 stick;
        float lean;
    } cases[] = {{{0.0f, 0.0f}, 0.0f}, {{0.5f, 0.0f}, -1.0f}, {{-1.0f, 0.0f}, 1.0f}, {{0.0f, 1.0f}, 0.0f}};
    for (const auto& c : cases) {
        tractor.CacheTransform().SetRotation(Norix::Quat(1, 0, 0, 0));
        Drive(c.stick);
        StepFrames(1);
        EXPECT_NEAR(driver.GetFloat("RotationCoefficient"), c.lean, 1e-6f) << c.stick.x << "," << c.stick.y;
    }
}

TEST_F(AnimationTest, TheLeanIsTheRotationsXComponentLessTheDirectionsNormalisedX) {
    const Norix::Quat pitched = Norix::QuatFromEuler(Vec3(30.0f, 0.0f, 0.0f));
    const float x = std::sin(glm::radians(15.0f));
    const struct {
        Norix::Quat rotation;
        Vec3 direction;
        float lean;
    } cases[] = {
        {Norix::Quat(1, 0, 0, 0), {0.25f, 0.0f, 0.0f}, -1.0f},
        {pitched, {0.0f, 1.0f, 0.0f}, x},
        {pitched, {3.0f, 4.0f, 0.0f}, x - 0.6f},
        {pitched, {1e-6f, 0.0f, 0.0f}, x},            // too short to have a direction
        {pitched * 2.0f, {-1.0f, 0.0f, 0.0f}, 1.0f},  // normalised first, then clamped
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Tractor::PlayerAnimatorController::RotationCoefficientFor(c.rotation, c.direction),
                    c.lean, 1e-6f)
            << c.direction.x << "," << c.direction.y;
    }
}

TEST_F(AnimationTest, TheStateHookEnteredBeforeInitSubscribesOnceTheTractorIsInitialised) {
    Tractor::Tractor& tractor = MakeTractor();
    Norix::Animator& vehicle = *tractor.animator;
    tractor.animator = nullptr;  // only the hook on the animator's state writes its parameters now
    StepFrames(1);
    ASSERT_EQ(vehicle.GetCurrentAnimatorStateInfo().name, "Start");
    tractor.Init(nullptr);
    Tractor::TractorStateMachine& hub = *tractor.stateMachine;
    EXPECT_EQ(hub.StartMovementCallback.Count(), 2u);  // the tractor's own controller and the hook

    Drive({0.0f, 1.0f});
    StepFrames(1);
    EXPECT_TRUE(vehicle.GetBool("IsMove"));
    hub.InvokeVehicleUpgradedCallback(Tractor::VehicleType::Track);
    EXPECT_TRUE(vehicle.GetBool("TrackNow"));
    Drive({0.0f, 0.0f});
    StepFrames(1);
    EXPECT_FALSE(vehicle.GetBool("IsMove"));
    EXPECT_EQ(vehicle.GetFloat("WheelsSpeedMultiplier"), 0.0f);  // the hook does not set the wheels' speed
}

TEST_F(AnimationTest, EveryEntryOfTheHooksStateSubscribesAgainAndAHookThatGoesTakesItsListeners) {
    Tractor::Tractor& tractor = MakeTractor();
    tractor.Init(nullptr);
    StepFrames(1);  // the state is entered after Init: the hook subscribes at once
    Tractor::TractorStateMachine& hub = *tractor.stateMachine;
    EXPECT_EQ(hub.StopMovementCallback.Count(), 2u);

    Norix::Animator& vehicle = *tractor.animator;
    vehicle.SetEnabled(false);
    vehicle.SetEnabled(true);
    StepFrames(1);
    EXPECT_EQ(hub.StopMovementCallback.Count(), 3u);

    vehicle.SetController(vehicle.GetController());  // the hooks are made anew; the old ones go
    EXPECT_EQ(hub.StopMovementCallback.Count(), 1u);
    StepFrames(1);
    EXPECT_EQ(hub.StopMovementCallback.Count(), 2u);
}

}  // namespace
}  // namespace TractorTest
