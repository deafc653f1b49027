// A controller as a data file describes it, and what happens to the parts of it that make no sense.
#include <gmock/gmock.h>

#include "engine/anim/AnimTypes.h"
#include "engine/scene/JsonFieldReader.h"
#include "engine/scene/TypeRegistry.h"
#include "tests/engine/anim/AnimatorFixture.h"

using namespace Norix;
using ::testing::ElementsAre;

namespace {

// Feeds controllers written as JSON text through JsonFieldReader and watches the animators built
// from them. Read parses the text, lets the controller visit its own fields and hands it to the
// fixture to own; MakeAnimator then attaches it, and stepping frames shows which states and
// motions survived. Faulty parts are expected to cost a warning and nothing more, so the valid
// rest must still run. The last test checks that both types can be created by registered name.
class ControllerDataTest : public NorixTest::AnimatorFixture {
protected:
    // `data` is a named local because the reader is built on it and must not outlive it.
    AnimatorController& Read(const char* text) {
        const Json data = JsonFieldReader::Parse(text);
        auto controller = std::make_unique<AnimatorController>();
        JsonFieldReader reader(data);
        controller->VisitFields(reader);
        return Controller(std::move(controller));
    }
};

TEST_F(ControllerDataTest, ReadsParametersStatesTransitionsAndTheDefaultState) {
    // The numbers are enum values as stored in data. The checks below show their effect: type 2
    // accepts SetBool, type 0 is read with GetFloat, condition mode 0 passes when IsMove is set
    // and mode 1 when it is clear.
    AnimatorController& controller = Read(R"({
        "parameters": [{"name": "IsMove", "type": 2},
                       {"name": "WheelsSpeedMultiplier", "type": 0, "defaultFloat": 1}],
        "states": [
            {"name": "Idle", "behaviours": ["AnimTestHooks.EntryRecorder"],
             "transitions": [{"to": "Drive", "conditions": [{"parameter": "IsMove", "mode": 0}]}]},
            {"name": "Drive", "behaviours": ["AnimTestHooks.EntryRecorder"],
             "motions": [{"kind": 0, "target": "", "axis": {"x": 0, "y": 1, "z": 0}, "degrees": 90,
                          "parameter": "WheelsSpeedMultiplier"}],
             "transitions": [{"to": "Idle", "exitTime": -1,
                              "conditions": [{"parameter": "IsMove", "mode": 1}]}]}
        ],
        "anyStateTransitions": [],
        "defaultState": "Idle"
    })");
    Animator& animator = MakeAnimator(controller);
    EXPECT_FLOAT_EQ(animator.GetFloat("WheelsSpeedMultiplier"), 1.0f);
    // Enters Idle first, so that the next step can already take the transition to Drive.
    StepFrames(1);
    animator.SetBool("IsMove", true);
    // 90 degrees a second times the default multiplier 1, over 50 frames of 0.02 s, gives 90
    // degrees.
    StepFrames(50);  // the frame that enters the state plays its first 0.02 s
    EXPECT_NEAR(animator.GetTransform().EulerAngles().y, 90.0f, 0.05f);
    animator.SetBool("IsMove", false);
    // One frame is enough to leave: the exitTime of -1 doesn't hold the transition back.
    StepFrames(1);
    EXPECT_THAT(Entered(), ElementsAre("Idle", "Drive", "Idle"));
    EXPECT_TRUE(Logs().Messages(LogLevel::Warning).empty());
}

TEST_F(ControllerDataTest, FaultyPartsAreLeftOutWithAWarningEach) {
    AnimatorController& controller = Read(R"({
        "parameters": [{"name": "IsMove", "type": 2}, {"name": "IsMove", "type": 0},
                       {"name": "Odd", "type": 9}],
        "states": [
            {"name": "Idle", "transitions": [{"to": "Nowhere"},
                                             {"to": "Drive", "conditions": [{"parameter": "Speed"}]},
                                             {"to": "Drive", "conditions": [{"parameter": "IsMove"}]}]},
            {"name": "Drive"},
            {"name": "Drive"}
        ],
        "defaultState": "Parked"
    })");
    Animator& animator = MakeAnimator(controller);
    // ElementsAre fixes the number, the text and the order: parameters, states, transitions, then
    // the default state. All six warnings are present before any frame has run.
    EXPECT_THAT(
        Logs().Messages(LogLevel::Warning),
        ElementsAre(
            "Animator: parameter 'IsMove' is listed twice (or shares its identifier); the first is kept.",
            "Animator: parameter 'Odd' has an unknown type and is left out.",
            "Animator: state 'Drive' is listed twice (or shares its identifier); the first is kept.",
            "Animator: the transition from 'Idle' to 'Nowhere' leads to no state and is left out.",
            "Animator: the transition from 'Idle' to 'Drive' tests 'Speed', which is no parameter (or "
            "an unknown test); the transition is left out.",
            "Animator: default state 'Parked' does not exist; 'Idle' is used."));
    StepFrames(1);
    EXPECT_EQ(StateOf(animator), "Idle");
    // The third transition of Idle is valid and must still work although the two before it were
    // dropped. Its condition gives no mode and behaves as If.
    animator.SetBool("IsMove", true);
    StepFrames(1);
    EXPECT_EQ(StateOf(animator), "Drive");
}

// Registering twice must be harmless: the error log is still empty at the end.
TEST_F(ControllerDataTest, DataFilesCreateTheAnimatorAndItsControllerByTypeName) {
    RegisterAnimTypes();
    RegisterAnimTypes();
    const TypeRegistry& registry = TypeRegistry::Instance();
    // dynamic_cast yields null for a missing object as well as for one of the wrong type, so one
    // check covers both.
    EXPECT_NE(dynamic_cast<Animator*>(registry.CreateComponent("Norix.Animator").get()), nullptr);
    EXPECT_NE(dynamic_cast<AnimatorController*>(registry.CreateAsset("Norix.AnimatorController").get()),
              nullptr);
    EXPECT_TRUE(Logs().Messages(LogLevel::Error).empty());
}

}  // namespace
