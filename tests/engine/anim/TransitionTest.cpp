// Transitions: which state an animator is in as its parameters change, frame by frame.
#include <gmock/gmock.h>

#include "tests/engine/anim/AnimatorFixture.h"

using namespace Norix;
using ::testing::ElementsAre;

namespace {

// Drives animators through small controllers and checks the current state after exact numbers of
// frames. The first update enters the default state and takes no transition; each later one takes
// at most one. Time in a state is 0 after the entering frame and grows by 0.02 s per frame, so
// exit times translate into frame counts. Parameters are set between steps, and an update sees
// their latest values. A parameterized suite covers the condition modes one by one.
class TransitionTest : public NorixTest::AnimatorFixture {};

TEST_F(TransitionTest, VehicleStatesFollowMovementAndBodyType) {
    Animator& animator = MakeAnimator(Vehicle());
    StepFrames(1);
    EXPECT_EQ(StateOf(animator), "Idle");
    animator.SetBool("IsMove", true);  // no body type yet: stays idle
    StepFrames(2);
    EXPECT_EQ(StateOf(animator), "Idle");
    animator.SetBool("WheelsNow", true);
    animator.SetBool("TrackNow", false);
    StepFrames(1);
    EXPECT_EQ(StateOf(animator), "WheelsMove");
    // Both flags change before the step, so the update sees the finished switch and goes straight
    // from one driving state to the other.
    animator.SetBool("TrackNow", true);
    animator.SetBool("WheelsNow", false);
    StepFrames(1);
    EXPECT_EQ(StateOf(animator), "TrackMove");
    animator.SetBool("IsMove", false);
    StepFrames(1);
    EXPECT_EQ(StateOf(animator), "Idle");
}

// Go is set before the first update and satisfies every transition, so without the limit the
// animator could run through to C at once. Instead the frames give A, B and C in turn.
TEST_F(TransitionTest, OneTransitionPerFrame) {
    auto controller = std::make_unique<AnimatorController>();
    controller->parameters = {Param("Go", AnimatorParameterType::Bool)};
    AnimatorState a, b, c;
    a.name = "A";
    a.transitions = {To("B", {If("Go")})};
    b.name = "B";
    b.transitions = {To("C", {If("Go")})};
    c.name = "C";
    controller->states = {a, b, c};
    Animator& animator = MakeAnimator(Controller(std::move(controller)));
    animator.SetBool("Go", true);
    StepFrames(1);
    EXPECT_EQ(StateOf(animator), "A");
    StepFrames(1);
    EXPECT_EQ(StateOf(animator), "B");
    StepFrames(1);
    EXPECT_EQ(StateOf(animator), "C");
}

TEST_F(TransitionTest, TriggerFiresOneAnyStateTransitionAndIsUsedUp) {
    auto controller = std::make_unique<AnimatorController>();
    controller->parameters = {Param("Hit", AnimatorParameterType::Trigger)};
    AnimatorState idle, shake;
    idle.name = "Idle";
    shake.name = "Shake";
    shake.transitions = {To("Idle")};
    // With no conditions, the exit time alone brings Shake back to Idle.
    shake.transitions[0].exitTime = 0.1f;
    controller->states = {idle, shake};
    controller->anyStateTransitions = {To("Shake", {If("Hit")})};
    Animator& animator = MakeAnimator(Controller(std::move(controller)));
    // Enters Idle before the trigger is set, so the next frame is free to take the any-state
    // transition.
    StepFrames(1);
    animator.SetTrigger("Hit");
    StepFrames(1);
    EXPECT_EQ(StateOf(animator), "Shake");
    // The entering frame left the time at 0, so four more make 0.08 s, still short of 0.1 s.
    StepFrames(4);
    EXPECT_EQ(StateOf(animator), "Shake");
    StepFrames(1);  // 0.1 s in the state
    EXPECT_EQ(StateOf(animator), "Idle");
    // A trigger that stayed set would send the animator back into Shake here.
    StepFrames(5);
    EXPECT_EQ(StateOf(animator), "Idle");  // the trigger was used up

    animator.SetTrigger("Hit");
    StepFrames(1);
    animator.SetTrigger("Hit");  // set again while in the state: no re-entry into the current state
    StepFrames(3);
    EXPECT_EQ(StateOf(animator), "Shake");
    // Three frames after entry make 0.06 s. A re-entry would have restarted the time and left a
    // smaller value.
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().time, 0.06f);
}

// One row of the table below. `value` is a float for every type: the test casts it to int for an
// Int parameter and takes non-zero as true for a Bool.
struct ConditionCase {
    const char* name;
    AnimatorParameterType type;
    AnimatorConditionMode mode;
    float threshold;
    float value;
    bool passes;
};

class Conditions : public NorixTest::AnimatorFixture, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(Conditions, DecideTheTransition) {
    const ConditionCase c = GetParam();
    auto controller = std::make_unique<AnimatorController>();
    controller->parameters = {Param("P", c.type)};
    AnimatorState from, to;
    from.name = "From";
    from.transitions = {To("To", {If("P", c.mode, c.threshold)})};
    // Without transitions of its own, To can't be left again before the check.
    to.name = "To";
    controller->states = {from, to};
    Animator& animator = MakeAnimator(Controller(std::move(controller)));
    if (c.type == AnimatorParameterType::Float)
        animator.SetFloat("P", c.value);
    if (c.type == AnimatorParameterType::Int)
        animator.SetInteger("P", static_cast<int>(c.value));
    if (c.type == AnimatorParameterType::Bool)
        animator.SetBool("P", c.value != 0.0f);
    // The first frame enters From, the second tests the condition; after one frame every row would
    // still read From.
    StepFrames(2);
    EXPECT_EQ(StateOf(animator), c.passes ? "To" : "From");
}

// Rows at the threshold pin down strictness: 0.5 is not Greater than 0.5. The passing and failing
// Bool rows keep a mode from succeeding by ignoring the value. The names become test names, so
// keep them to letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Modes, Conditions,
    ::testing::Values(
        ConditionCase{"BoolIf", AnimatorParameterType::Bool, AnimatorConditionMode::If, 0, 1, true},
        ConditionCase{"BoolIfClear", AnimatorParameterType::Bool, AnimatorConditionMode::If, 0, 0, false},
        ConditionCase{"BoolIfNot", AnimatorParameterType::Bool, AnimatorConditionMode::IfNot, 0, 0, true},
        ConditionCase{"FloatGreater", AnimatorParameterType::Float, AnimatorConditionMode::Greater, 0.1f,
                      0.5f, true},
        ConditionCase{"FloatNotGreaterAtThreshold", AnimatorParameterType::Float,
                      AnimatorConditionMode::Greater, 0.5f, 0.5f, false},
        ConditionCase{"FloatLess", AnimatorParameterType::Float, AnimatorConditionMode::Less, 0.0f, -1.0f,
                      true},
        ConditionCase{"IntEquals", AnimatorParameterType::Int, AnimatorConditionMode::Equals, 3, 3, true},
        ConditionCase{"IntNotEqual", AnimatorParameterType::Int, AnimatorConditionMode::NotEqual, 3, 3,
                      false},
        ConditionCase{"IntGreater", AnimatorParameterType::Int, AnimatorConditionMode::Greater, 1, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransitionTest, ExitTimeAloneMovesOnAfterThatLongInTheState) {
    auto controller = std::make_unique<AnimatorController>();
    AnimatorState intro, loop;
    intro.name = "Intro";
    intro.transitions = {To("Loop")};
    intro.transitions[0].exitTime = 0.5f;
    loop.name = "Loop";
    controller->states = {intro, loop};
    controller->defaultState = "Intro";
    Animator& animator = MakeAnimator(Controller(std::move(controller)));
    // Entry leaves the time at 0, so frame 25 stands at 24 times 0.02 = 0.48 s, short of 0.5 s.
    // Frame 26 reaches it and moves on.
    StepFrames(25);
    EXPECT_EQ(StateOf(animator), "Intro");
    StepFrames(1);
    EXPECT_EQ(StateOf(animator), "Loop");
}

}  // namespace
