// Plays an AnimatorController on its scene object: keeps the named parameters, follows transitions whose
// conditions hold, tells the state's hooks when a state is entered, and plays the state's motions on child
// transforms. It updates once per frame in LateUpdate (after Update, routines and tweens), on scaled time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Norix {

class Animator final : public Component {
public:
    Animator();
    ~Animator() override;

    // The identifier of a parameter or state name (32-bit FNV-1a of its UTF-8 bytes); the same name always
    // gives the same number. Make it once and keep it.
    static int StringToHash(std::string_view name);

    // The controller played (not owned; assets live as long as the engine). Setting one resets the
    // parameters to its defaults, drops hooks added in code, and enters its default state at the next update.
    AnimatorController* GetController() const { return controller_.Get(); }
    void SetController(AnimatorController* controller);

    // Parameters by name or by StringToHash identifier. An unknown parameter, or one of another type, is
    // ignored (getters give 0 or false) with one warning per parameter and animator.
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int id) const;
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int id) const;
    // Triggers stay set until a transition that tests them fires, or ResetTrigger.
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    bool HasParameter(int id) const { return FindParameter(id) >= 0; }

    // The current state of layer 0 (the only layer); an empty name before the first update after enabling.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex = 0) const;
    // Places a hook made in code on a state of the current controller; false (with a warning) when there
    // is no such state. The animator owns it.
    bool AddStateBehaviour(std::string_view stateName, std::unique_ptr<StateMachineBehaviour> behaviour);

    // Fields in order: "controller" (an asset reference).
    void VisitFields(FieldVisitor& visitor) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Parameter;
    struct Condition;
    struct Transition;
    struct Motion;
    struct State;

    void Build();
    void BuildParameters(const AnimatorController& controller);
    void BuildStates(const AnimatorController& controller);
    void BuildState(const AnimatorState& source, State& state);
    bool BuildTransition(const AnimatorTransition& source, const std::string& from, Transition& built);
    bool BuildMotion(const AnimatorMotion& source, const std::string& state, Motion& built);
    void Warn(const std::string& message) const;
    void WarnOnce(int id, const std::string& message) const;

    int FindParameter(int id) const;
    int FindState(int id) const;
    Parameter* Typed(int id, AnimatorParameterType type);
    const Parameter* Typed(int id, AnimatorParameterType type) const;
    float NumberOf(int parameter) const;
    bool Passes(const Transition& transition) const;
    const Transition* ChooseTransition() const;
    void Enter(int state);
    void PlayMotions(float seconds);

    Ref<AnimatorController> controller_;
    const AnimatorController* built_ = nullptr;
    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<Transition> anyState_;
    int defaultState_ = 0;
    int current_ = -1;
    float timeInState_ = 0.0f;
    bool entering_ = false;
    bool rebuildAfterEnter_ = false;
    mutable std::vector<int> warned_;
};

}  // namespace Norix
