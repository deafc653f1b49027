// Parameters: set and read by name or by identifier, defaults, and unknown or mistyped parameters.
#include <gtest/gtest.h>

#include "tests/engine/anim/AnimatorFixture.h"

using namespace Norix;

namespace {

// Sets and reads animator parameters through both forms of access, name and identifier, and counts
// the warnings that misuse leaves. Plain supplies one parameter of each type and no states, so
// nothing but the parameter store is at work. Misuse must never change a value, and repeating the
// same mistake must not repeat its warning, which matters for code that sets parameters each
// frame.
class ParameterTest : public NorixTest::AnimatorFixture {
protected:
    Animator& Plain() {
        auto controller = std::make_unique<AnimatorController>();
        controller->parameters = {Param("IsMove", AnimatorParameterType::Bool),
                                  Param("WheelsSpeedMultiplier", AnimatorParameterType::Float),
                                  Param("Gear", AnimatorParameterType::Int),
                                  Param("Honk", AnimatorParameterType::Trigger)};
        // Indexes follow the list above. Non-zero defaults let a reset to the defaults be told
        // from a reset to zero.
        controller->parameters[1].defaultFloat = 0.25f;
        controller->parameters[2].defaultInt = 2;
        return MakeAnimator(Controller(std::move(controller)));
    }
};

// The literals pin the hash itself, so a change of algorithm fails here even if names and
// identifiers still agree with each other. Identifiers are signed: a negative one is valid.
TEST_F(ParameterTest, IdentifiersAreFixedNumbersMadeFromNames) {
    EXPECT_EQ(Animator::StringToHash("IsMove"), -297893244);
    EXPECT_EQ(Animator::StringToHash("WheelsSpeedMultiplier"), 1251410255);
    EXPECT_NE(Animator::StringToHash("TrackNow"), Animator::StringToHash("WheelsNow"));
}

// Values are set through one form and read through the other, so both must resolve to the same
// slot.
TEST_F(ParameterTest, NameAndIdentifierReachTheSameParameter) {
    Animator& animator = Plain();
    static const int isMove = Animator::StringToHash("IsMove");
    static const int speed = Animator::StringToHash("WheelsSpeedMultiplier");
    static const int gear = Animator::StringToHash("Gear");
    static const int honk = Animator::StringToHash("Honk");
    animator.SetBool(isMove, true);
    EXPECT_TRUE(animator.GetBool("IsMove"));
    animator.SetBool("IsMove", false);
    EXPECT_FALSE(animator.GetBool(isMove));
    animator.SetFloat("WheelsSpeedMultiplier", 0.5f);
    EXPECT_FLOAT_EQ(animator.GetFloat(speed), 0.5f);
    animator.SetInteger(gear, 4);
    EXPECT_EQ(animator.GetInteger("Gear"), 4);
    EXPECT_TRUE(animator.HasParameter(honk));
    // Asking whether a parameter exists is not misuse: the warning list checked next must still be
    // empty.
    EXPECT_FALSE(animator.HasParameter(Animator::StringToHash("Honkk")));
    EXPECT_TRUE(Logs().Messages(LogLevel::Warning).empty());
}

TEST_F(ParameterTest, StartWithTheControllersDefaults) {
    Animator& animator = Plain();
    animator.SetFloat("WheelsSpeedMultiplier", 0.9f);
    EXPECT_FLOAT_EQ(animator.GetFloat("WheelsSpeedMultiplier"), 0.9f);
    // Passing the same controller again must not be skipped as no change, since it is what resets
    // the values: 0.9 goes back to 0.25.
    animator.SetController(animator.GetController());  // set again: back to the defaults
    EXPECT_FLOAT_EQ(animator.GetFloat("WheelsSpeedMultiplier"), 0.25f);
    EXPECT_EQ(animator.GetInteger("Gear"), 2);
    EXPECT_FALSE(animator.GetBool("IsMove"));
}

// Ten failing sets and a failing read share one warning. It shows the number rather than the name,
// even though the calls used the name.
TEST_F(ParameterTest, UnknownParameterIsIgnoredWithOneWarning) {
    Animator& animator = Plain();
    for (int frame = 0; frame < 10; ++frame) {
        animator.SetBool("IsMoving", true);
        StepFrames(1);
    }
    EXPECT_FALSE(animator.GetBool("IsMoving"));
    EXPECT_EQ(Logs().Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(Logs().Contains(LogLevel::Warning, "Animator: parameter " +
                                                       std::to_string(Animator::StringToHash("IsMoving")) +
                                                       " does not exist on 'vehicle'."));
}

TEST_F(ParameterTest, ParameterOfAnotherTypeIsLeftAloneWithOneWarning) {
    Animator& animator = Plain();
    animator.SetFloat("IsMove", 1.0f);
    animator.SetFloat("IsMove", 1.0f);
    // The value isn't converted: a Bool made from 1.0 would read true.
    EXPECT_FALSE(animator.GetBool("IsMove"));
    EXPECT_EQ(Logs().Count(LogLevel::Warning, "Animator: parameter 'IsMove' is a Bool, not a Float."), 1u);
    // The total is counted as well, so the second call can't have logged a different text.
    EXPECT_EQ(Logs().Count(LogLevel::Warning), 1u);
}

TEST_F(ParameterTest, WithoutAControllerEveryParameterIsUnknown) {
    auto* animator = CreateObject("empty").AddComponent<Animator>();
    animator->SetFloat("WheelsSpeedMultiplier", 1.0f);
    StepFrames(2);
    // Reading the unknown parameter gives 0, not the 1 set before, and adds no second warning to
    // the one from SetFloat.
    EXPECT_FLOAT_EQ(animator->GetFloat("WheelsSpeedMultiplier"), 0.0f);
    EXPECT_EQ(StateOf(*animator), "");
    EXPECT_EQ(Logs().Count(LogLevel::Warning), 1u);
}

}  // namespace
