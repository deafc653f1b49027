// Scenario fixture for animators: a vehicle-like controller (idle, driving on wheels, driving on a track)
// built in code, animators on fresh objects, and a hook that records every state entry.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/scene/TypeRegistry.h"
#include "tests/support/EngineFixture.h"

namespace AnimTestHooks {

// Records entries into the state it is placed on; the log is shared by every instance.
class EntryRecorder final : public Norix::StateMachineBehaviour {
public:
    // What a hook was told in one call. The name is copied, so it stays readable later; `animator`
    // and `hook` are bare addresses kept for comparing identity and may outlive what they point
    // to, so don't dereference them.
    struct Entry {
        const Norix::Animator* animator;
        std::string state;
        int stateHash;
        int layer;
        const EntryRecorder* hook;
    };
    // A function-local static in an inline member: the whole test program shares one vector, and
    // it outlives each test. That is why SetUp has to clear it.
    static std::vector<Entry>& Log() {
        static std::vector<Entry> log;
        return log;
    }
    // Appends, so the log's order is the order of the calls across all animators; `this` lets a
    // test tell hook instances apart.
    void OnStateEnter(Norix::Animator& animator, const Norix::AnimatorStateInfo& info, int layer) override {
        Log().push_back(Entry{&animator, info.name, info.nameHash, layer, this});
    }
};

}  // namespace AnimTestHooks

namespace NorixTest {

class AnimatorFixture : public EngineFixture {
protected:
    // The base set-up runs first. The recorder type must be registered before an animator is built
    // from a controller that names it by string, and entries left by the previous test are dropped
    // here.
    void SetUp() override {
        EngineFixture::SetUp();
        Norix::TypeRegistry::Instance().RegisterAsset<AnimTestHooks::EntryRecorder>();
        AnimTestHooks::EntryRecorder::Log().clear();
    }

    // Leaves exitTime at its default; a test that wants a timed transition sets it on the result,
    // as in `transitions[0].exitTime = 0.1f`.
    static Norix::AnimatorTransition To(const std::string& state,
                                        std::vector<Norix::AnimatorCondition> conditions = {}) {
        Norix::AnimatorTransition transition;
        transition.to = state;
        transition.conditions = std::move(conditions);
        return transition;
    }
    // For a Bool, the name alone is enough: the mode defaults to If and the threshold stays 0.
    static Norix::AnimatorCondition If(const std::string& parameter,
                                       Norix::AnimatorConditionMode mode = Norix::AnimatorConditionMode::If,
                                       float threshold = 0.0f) {
        return Norix::AnimatorCondition{parameter, mode, threshold};
    }
    static Norix::AnimatorParameter Param(const std::string& name, Norix::AnimatorParameterType type) {
        Norix::AnimatorParameter parameter;
        parameter.name = name;
        parameter.type = type;
        return parameter;
    }

    // Idle <-> WheelsMove / TrackMove by "IsMove" with "WheelsNow" / "TrackNow"; hooks on every state.
    Norix::AnimatorController& Vehicle() {
        using Norix::AnimatorConditionMode;
        using Norix::AnimatorParameterType;
        auto controller = std::make_unique<Norix::AnimatorController>();
        controller->parameters = {Param("IsMove", AnimatorParameterType::Bool),
                                  Param("TrackNow", AnimatorParameterType::Bool),
                                  Param("WheelsNow", AnimatorParameterType::Bool),
                                  Param("WheelsSpeedMultiplier", AnimatorParameterType::Float),
                                  Param("RotationCoefficient", AnimatorParameterType::Float)};
        const std::string hook = "AnimTestHooks.EntryRecorder";
        Norix::AnimatorState idle;
        idle.name = "Idle";
        idle.behaviours = {hook};
        // Both conditions of a transition have to hold, so IsMove without a body flag leaves the
        // vehicle idle.
        idle.transitions = {To("WheelsMove", {If("IsMove"), If("WheelsNow")}),
                            To("TrackMove", {If("IsMove"), If("TrackNow")})};
        Norix::AnimatorState wheels;
        wheels.name = "WheelsMove";
        wheels.behaviours = {hook};
        // While moving, the body flag alone switches between the two driving states without
        // passing through Idle. With both flags set, each state would lead to the other, so clear
        // one when setting the other.
        wheels.transitions = {To("Idle", {If("IsMove", AnimatorConditionMode::IfNot)}),
                              To("TrackMove", {If("TrackNow")})};
        Norix::AnimatorState track;
        track.name = "TrackMove";
        track.behaviours = {hook};
        track.transitions = {To("Idle", {If("IsMove", AnimatorConditionMode::IfNot)}),
                             To("WheelsMove", {If("WheelsNow")})};
        // Keep this order: the vehicle starts in Idle, listed first with no defaultState set, and
        // MotionTest reaches WheelsMove as `states[1]`.
        controller->states = {idle, wheels, track};
        controllers_.push_back(std::move(controller));
        return *controllers_.back();
    }

    // Takes ownership. The returned reference stays valid as more controllers are added, because
    // growing the vector moves the pointers, not the controllers.
    Norix::AnimatorController& Controller(std::unique_ptr<Norix::AnimatorController> controller) {
        controllers_.push_back(std::move(controller));
        return *controllers_.back();
    }

    // The default object name matters: ParameterTest expects 'vehicle' in a warning's text.
    Norix::Animator& MakeAnimator(Norix::AnimatorController& controller,
                                  const std::string& name = "vehicle") {
        auto* animator = CreateObject(name).AddComponent<Norix::Animator>();
        animator->SetController(&controller);
        return *animator;
    }

    // Gives an empty string until the first update has entered a state, and also when there is no
    // controller.
    static std::string StateOf(const Norix::Animator& animator) {
        return animator.GetCurrentAnimatorStateInfo().name;
    }
    static std::vector<std::string> Entered() {
        std::vector<std::string> states;
        for (const auto& entry : AnimTestHooks::EntryRecorder::Log())
            states.push_back(entry.state);
        return states;
    }

private:
    // Animators are handed a raw pointer, so the controllers are kept here until the fixture
    // itself is destroyed, which GoogleTest does after TearDown.
    std::vector<std::unique_ptr<Norix::AnimatorController>> controllers_;
};

}  // namespace NorixTest
