// The controller is compiled per animator into index-linked states, transitions and parameters, so an
// update only compares numbers. Faults in the controller data are reported once, when it is compiled, and
// the faulty part is left out.
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

namespace Norix {

// Runs a state machine that turns transforms. LateUpdate chooses a transition, Enter switches
// state and tells its hooks, and PlayMotions then rotates the targets of the current state. Build
// compiles the controller into parameters_, states_ and anyState_, which refer to each other by
// index and are therefore replaced together. Callers set parameters by hashed name, and
// transitions and motions read them at the next LateUpdate. A current_ of -1 means no state is
// entered yet; the next LateUpdate then enters the default one.
struct Animator::Parameter {
    std::string name;
    int id = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float floatValue = 0.0f;
    int intValue = 0;
    // Holds the value of a Bool and also whether a Trigger is set.
    bool boolValue = false;
};

struct Animator::Condition {
    int parameter = 0;  // index into parameters_
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

struct Animator::Transition {
    int target = 0;  // index into states_
    // Seconds that must pass in the state before the transition may be taken; a negative value
    // sets no minimum.
    float exitTime = -1.0f;
    std::vector<Condition> conditions;
};

struct Animator::Motion {
    AnimatorMotionKind kind = AnimatorMotionKind::Spin;
    Ref<Transform> target;
    Vec3 axis{1.0f, 0.0f, 0.0f};
    float degrees = 0.0f;
    int parameter = -1;  // -1: a factor of 1
    // The target's local rotation at build time, from which every motion other than Spin is
    // measured.
    Quat rest{1.0f, 0.0f, 0.0f, 0.0f};
};

// Owns its hooks, so a rebuild destroys them along with the state.
struct Animator::State {
    std::string name;
    int id = 0;
    std::vector<Transition> transitions;
    std::vector<Motion> motions;
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
};

namespace {

const char* TypeLabel(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "Float";
        case AnimatorParameterType::Int:
            return "Int";
        case AnimatorParameterType::Bool:
            return "Bool";
        case AnimatorParameterType::Trigger:
            return "Trigger";
    }
    return "unknown";
}

// Data can carry a number that names no enumerator. The test relies on Float being the first and
// Trigger the last of the types.
bool IsKnownType(AnimatorParameterType type) {
    return type >= AnimatorParameterType::Float && type <= AnimatorParameterType::Trigger;
}

// A child found by a "/"-separated path of names below `root`; the empty path is the root itself.
Transform* FindPath(Transform& root, const std::string& path) {
    Transform* at = &root;
    std::size_t begin = 0;
    // For "Arm/Hand" the first pass looks up "Arm" (0 to 3) and the second "Hand" (4 to 8); begin
    // is then 9 and the loop ends. The min turns "no further slash" into the end of the path, and
    // a missing child ends the walk with null.
    while (at && begin < path.size()) {
        const std::size_t end = std::min(path.find('/', begin), path.size());
        at = at->Find(path.substr(begin, end - begin));
        begin = end + 1;
    }
    return at;
}

}  // namespace

// Defined here, below the nested structs, because creating and destroying containers of them needs
// their full types.
Animator::Animator() = default;
Animator::~Animator() = default;

// 32-bit FNV-1a over the bytes of the name: case matters, and a name gives the same id in every
// animator, so callers may compute it once. An id may be negative; the -1 used as "not found"
// concerns indices, not ids.
int Animator::StringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        // Without the cast a byte above 127 could be sign-extended and disturb the upper bits as
        // well.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

// Rebuilds even when given the same controller, which puts the parameters back to their defaults
// and drops hooks added by AddStateBehaviour.
void Animator::SetController(AnimatorController* controller) {
    controller_ = controller;
    if (entering_) {
        rebuildAfterEnter_ = true;  // the hooks being told belong to the old build
        return;
    }
    Build();
}

void Animator::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "controller", controller_);
}

void Animator::Awake() {
    // Skipped when SetController has already compiled this controller, so parameters and hooks set
    // before Awake survive.
    if (built_ != controller_.Get())
        Build();  // a controller bound from data
}

// Forgets the state but not the parameters: the default state is entered again, and its hooks
// told, at the next LateUpdate.
void Animator::OnEnable() {
    current_ = -1;
}

void Animator::OnDisable() {
    current_ = -1;
}

void Animator::LateUpdate() {
    // Catches a controller_ that was changed without SetController.
    if (controller_.Get() != built_)
        Build();
    if (states_.empty())
        return;
    const float seconds = GetSceneObject().GetEngine().GetTime().deltaTime;
    // The frame that enters the default state tests no transitions, so at most one state is
    // entered here per update.
    if (current_ < 0) {
        Enter(defaultState_);
    } else {
        timeInState_ += seconds;
        if (const Transition* transition = ChooseTransition()) {
            // Only the triggers this transition tests are used up; others stay set. It happens
            // before Enter because a hook may set a trigger anew, which must last, and may cause a
            // rebuild, which destroys `transition`.
            for (const Condition& condition : transition->conditions) {
                Parameter& parameter = parameters_[static_cast<std::size_t>(condition.parameter)];
                if (parameter.type == AnimatorParameterType::Trigger)
                    parameter.boolValue = false;
            }
            Enter(transition->target);
        }
    }
    // A hook may have destroyed or disabled this animator, or swapped the controller, which leaves
    // current_ at -1; states_ must not be indexed then.
    if (IsDestroyed() || !IsActiveAndEnabled() || current_ < 0)
        return;
    PlayMotions(seconds);
}

void Animator::Build() {
    parameters_.clear();
    states_.clear();
    anyState_.clear();
    defaultState_ = 0;
    current_ = -1;
    timeInState_ = 0.0f;
    // Lets the new build report its own faults, even for ids that were already warned about.
    warned_.clear();
    const AnimatorController* controller = controller_.Get();
    // Recorded for a null controller too, so LateUpdate does not build again every frame.
    built_ = controller;
    if (!controller)
        return;
    // Parameters come first, because transitions and motions look up their indices while the
    // states are built.
    BuildParameters(*controller);
    BuildStates(*controller);
}

void Animator::BuildParameters(const AnimatorController& controller) {
    for (const AnimatorParameter& source : controller.parameters) {
        const int id = StringToHash(source.name);
        if (!IsKnownType(source.type)) {
            Warn("parameter '" + source.name + "' has an unknown type and is left out.");
        } else if (FindParameter(id) >= 0) {
            Warn("parameter '" + source.name +
                 "' is listed twice (or shares its identifier); the first is kept.");
        } else {
            // A Trigger whose default is true starts out set and can fire its transition without a
            // call to SetTrigger.
            parameters_.push_back(Parameter{source.name, id, source.type, source.defaultFloat,
                                            source.defaultInt, source.defaultBool});
        }
    }
}

void Animator::BuildStates(const AnimatorController& controller) {
    // First the states, so transitions may lead to states listed after them.
    std::vector<int> slots;
    for (const AnimatorState& source : controller.states) {
        const int id = StringToHash(source.name);
        if (FindState(id) >= 0) {
            Warn("state '" + source.name +
                 "' is listed twice (or shares its identifier); the first is kept.");
            // Keeps `slots` parallel to the controller's list: states A, B, A, C give 0, 1, -1, 2,
            // and the second A is passed over below.
            slots.push_back(-1);
            continue;
        }
        slots.push_back(static_cast<int>(states_.size()));
        State& state = states_.emplace_back();
        state.name = source.name;
        state.id = id;
    }
    // No state is added from here on, so references into states_ stay valid while each is filled.
    for (std::size_t i = 0; i < controller.states.size(); ++i) {
        if (slots[i] >= 0)
            BuildState(controller.states[i], states_[static_cast<std::size_t>(slots[i])]);
    }
    for (const AnimatorTransition& transition : controller.anyStateTransitions) {
        Transition built;
        if (BuildTransition(transition, "any state", built))
            anyState_.push_back(std::move(built));
    }
    // With no name given, defaultState_ stays 0, the first state listed.
    if (!controller.defaultState.empty()) {
        const int found = FindState(StringToHash(controller.defaultState));
        if (found >= 0) {
            defaultState_ = found;
        } else if (!states_.empty()) {
            Warn("default state '" + controller.defaultState + "' does not exist; '" + states_.front().name +
                 "' is used.");
        }
    }
}

void Animator::BuildState(const AnimatorState& source, State& state) {
    for (const AnimatorTransition& transition : source.transitions) {
        Transition built;
        if (BuildTransition(transition, source.name, built))
            state.transitions.push_back(std::move(built));
    }
    for (const AnimatorMotion& motion : source.motions) {
        Motion built;
        if (BuildMotion(motion, source.name, built))
            state.motions.push_back(std::move(built));
    }
    for (const std::string& typeName : source.behaviours) {
        std::unique_ptr<Asset> made = TypeRegistry::Instance().CreateAsset(typeName);
        // A null result fails the cast as well. `made` keeps ownership until the type is proven,
        // so an asset of the wrong type is freed on `continue`.
        if (!dynamic_cast<StateMachineBehaviour*>(made.get())) {
            Warn("state '" + source.name + "' names '" + typeName + "', which is no registered state hook.");
            continue;
        }
        state.behaviours.emplace_back(static_cast<StateMachineBehaviour*>(made.release()));
    }
}

int Animator::FindState(int id) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].id == id)
            return static_cast<int>(i);
    }
    return -1;
}

// One bad condition discards the whole transition: dropping just that condition would let the
// transition pass on fewer tests than the data asks for. The caller throws away a half-filled
// `built` when this returns false.
bool Animator::BuildTransition(const AnimatorTransition& source, const std::string& from, Transition& built) {
    built.target = FindState(StringToHash(source.to));
    if (built.target < 0) {
        Warn("the transition from '" + from + "' to '" + source.to + "' leads to no state and is left out.");
        return false;
    }
    built.exitTime = source.exitTime;
    for (const AnimatorCondition& condition : source.conditions) {
        const int parameter = FindParameter(StringToHash(condition.parameter));
        if (parameter < 0 || condition.mode < AnimatorConditionMode::If ||
            condition.mode > AnimatorConditionMode::NotEqual) {
            Warn("the transition from '" + from + "' to '" + source.to + "' tests '" + condition.parameter +
                 "', which is no parameter (or an unknown test); the transition is left out.");
            return false;
        }
        built.conditions.push_back(Condition{parameter, condition.mode, condition.threshold});
    }
    return true;
}

bool Animator::BuildMotion(const AnimatorMotion& source, const std::string& state, Motion& built) {
    built.kind = source.kind;
    built.degrees = source.degrees;
    // Normalising an axis of almost no length would divide by nearly zero, so the x axis is used
    // instead.
    built.axis = glm::length(source.axis) > 1e-6f ? glm::normalize(source.axis) : Vec3(1.0f, 0.0f, 0.0f);
    if (!source.parameter.empty()) {
        // A failed lookup gives -1, which is also the mark for a factor of 1, so the motion can go
        // on after the warning.
        built.parameter = FindParameter(StringToHash(source.parameter));
        if (built.parameter < 0) {
            Warn("a motion of state '" + state + "' is scaled by '" + source.parameter +
                 "', which is no parameter; it plays unscaled.");
        }
    }
    Transform* target = FindPath(GetTransform(), source.target);
    if (!target) {
        Warn("a motion of state '" + state + "' moves '" + source.target +
             "', which is no child; it is left out.");
        return false;
    }
    built.target = target;
    built.rest = target->LocalRotation();
    return true;
}

void Animator::Warn(const std::string& message) const {
    Log::Warning("Animator: " + message, this);
}

// One warning per id until the next Build, so a script that sets a wrong parameter every frame
// does not flood the log. A missing parameter and a wrong type share that one warning.
void Animator::WarnOnce(int id, const std::string& message) const {
    if (std::find(warned_.begin(), warned_.end(), id) != warned_.end())
        return;
    warned_.push_back(id);
    Warn(message);
}

int Animator::FindParameter(int id) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].id == id)
            return static_cast<int>(i);
    }
    return -1;
}

// Every getter and setter passes through here, so a wrong id or type makes a setter do nothing and
// a getter return false or 0. The pointer is good only until the next Build.
const Animator::Parameter* Animator::Typed(int id, AnimatorParameterType type) const {
    const int index = FindParameter(id);
    if (index < 0) {
        WarnOnce(id,
                 "parameter " + std::to_string(id) + " does not exist on '" + GetSceneObject().Name() + "'.");
        return nullptr;
    }
    const Parameter& parameter = parameters_[static_cast<std::size_t>(index)];
    if (parameter.type != type) {
        WarnOnce(id, "parameter '" + parameter.name + "' is a " + TypeLabel(parameter.type) + ", not a " +
                         TypeLabel(type) + ".");
        return nullptr;
    }
    return &parameter;
}

Animator::Parameter* Animator::Typed(int id, AnimatorParameterType type) {
    // Casting const away is allowed because this overload runs on a non-const animator.
    return const_cast<Parameter*>(static_cast<const Animator&>(*this).Typed(id, type));
}

void Animator::SetBool(int id, bool value) {
    if (Parameter* p = Typed(id, AnimatorParameterType::Bool))
        p->boolValue = value;
}

bool Animator::GetBool(int id) const {
    const Parameter* p = Typed(id, AnimatorParameterType::Bool);
    return p && p->boolValue;
}

void Animator::SetFloat(int id, float value) {
    if (Parameter* p = Typed(id, AnimatorParameterType::Float))
        p->floatValue = value;
}

float Animator::GetFloat(int id) const {
    const Parameter* p = Typed(id, AnimatorParameterType::Float);
    return p ? p->floatValue : 0.0f;
}

void Animator::SetInteger(int id, int value) {
    if (Parameter* p = Typed(id, AnimatorParameterType::Int))
        p->intValue = value;
}

int Animator::GetInteger(int id) const {
    const Parameter* p = Typed(id, AnimatorParameterType::Int);
    return p ? p->intValue : 0;
}

void Animator::SetTrigger(int id) {
    if (Parameter* p = Typed(id, AnimatorParameterType::Trigger))
        p->boolValue = true;
}

void Animator::ResetTrigger(int id) {
    if (Parameter* p = Typed(id, AnimatorParameterType::Trigger))
        p->boolValue = false;
}

// The layer index is ignored, as there is a single set of states. Before a state is entered the
// result is a default-made info.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int /*layerIndex*/) const {
    if (current_ < 0)
        return {};
    const State& state = states_[static_cast<std::size_t>(current_)];
    return AnimatorStateInfo{state.name, state.id, timeInState_};
}

// Takes ownership of the hook even when it is refused, in which case it is destroyed. An accepted
// hook lasts until the next Build, and one placed on the current state is first told when that
// state is entered again.
bool Animator::AddStateBehaviour(std::string_view stateName,
                                 std::unique_ptr<StateMachineBehaviour> behaviour) {
    const int found = FindState(StringToHash(stateName));
    if (found < 0 || !behaviour) {
        Warn("no state '" + std::string(stateName) + "' to place a hook on.");
        return false;
    }
    states_[static_cast<std::size_t>(found)].behaviours.push_back(std::move(behaviour));
    return true;
}

// Brings every type to a float so that conditions and motions need one path. Integers are exact up
// to 16777216; 16777217 already compares equal to it.
float Animator::NumberOf(int parameter) const {
    const Parameter& p = parameters_[static_cast<std::size_t>(parameter)];
    switch (p.type) {
        case AnimatorParameterType::Float:
            return p.floatValue;
        case AnimatorParameterType::Int:
            return static_cast<float>(p.intValue);
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger:
            return p.boolValue ? 1.0f : 0.0f;
    }
    return 0.0f;
}

bool Animator::Passes(const Transition& transition) const {
    // The small allowance absorbs rounding in the summed frame times: with an exit time of 0.5, a
    // sum of 0.4999995 passes.
    if (transition.exitTime >= 0.0f && timeInState_ + 1e-6f < transition.exitTime)
        return false;
    // All conditions must hold. An empty list passes, so such a transition depends on its exit
    // time alone, or is taken at the first update after entry when that is negative.
    return std::all_of(transition.conditions.begin(), transition.conditions.end(),
                       [this](const Condition& c) {
                           const float value = NumberOf(c.parameter);
                           switch (c.mode) {
                               case AnimatorConditionMode::If:
                                   // Works on numbers too: an Int of 3 counts as true. The
                                   // threshold plays no part in If and IfNot.
                                   return value != 0.0f;
                               case AnimatorConditionMode::IfNot:
                                   return value == 0.0f;
                               case AnimatorConditionMode::Greater:
                                   return value > c.threshold;
                               case AnimatorConditionMode::Less:
                                   return value < c.threshold;
                               case AnimatorConditionMode::Equals:
                                   return value == c.threshold;
                               case AnimatorConditionMode::NotEqual:
                                   return value != c.threshold;
                           }
                           return false;
                       });
}

// The first passing transition wins, so the order in the data is the priority, with the any-state
// list ahead of the state's own. Needs a current_ of 0 or more.
const Animator::Transition* Animator::ChooseTransition() const {
    for (const Transition& transition : anyState_) {
        // Without the target test, a Bool that stays true would re-enter the same state every
        // frame. A state's own transition may still lead back to itself.
        if (transition.target != current_ && Passes(transition))
            return &transition;
    }
    for (const Transition& transition : states_[static_cast<std::size_t>(current_)].transitions) {
        if (Passes(transition))
            return &transition;
    }
    return nullptr;
}

void Animator::Enter(int state) {
    current_ = state;
    timeInState_ = 0.0f;
    // Taken once before the loop, so all hooks see the same entry, with a time of 0.
    const AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
    entering_ = true;
    std::vector<std::unique_ptr<StateMachineBehaviour>>& hooks =
        states_[static_cast<std::size_t>(state)].behaviours;
    // Fixed before the loop: a hook that adds another to this state does not get it told during
    // this entry. Indexing is needed because such an addition may move the vector's storage.
    const std::size_t count = hooks.size();
    for (std::size_t i = 0; i < count && !IsDestroyed() && !rebuildAfterEnter_; ++i) {
        hooks[i]->OnStateEnter(*this, info, 0);
    }
    entering_ = false;
    if (rebuildAfterEnter_) {
        rebuildAfterEnter_ = false;
        // Delayed until the loop is over, since Build destroys the hooks it walks. The new default
        // state is entered at the next LateUpdate.
        Build();
    }
}

void Animator::PlayMotions(float seconds) {
    for (Motion& motion : states_[static_cast<std::size_t>(current_)].motions) {
        // The target existed when the motion was built, so an empty reference means it has gone
        // since.
        if (!motion.target)
            continue;
        const float factor = motion.parameter >= 0 ? NumberOf(motion.parameter) : 1.0f;
        if (motion.kind == AnimatorMotionKind::Spin) {
            // Adds to the present rotation, so `degrees` is a speed: 90 with a factor of 0.5 over
            // 0.1 seconds turns by 4.5. Multiplying on the right turns about the target's own
            // axis.
            motion.target->SetLocalRotation(motion.target->LocalRotation() *
                                            AngleAxis(motion.degrees * factor * seconds, motion.axis));
        } else {
            // Sets an angle from `rest` and ignores the time: 90 with a factor of 0.5 holds 45 for
            // as long as the parameter stays there. Nothing accumulates, so a factor of 0 returns
            // the target to `rest`.
            motion.target->SetLocalRotation(motion.rest * AngleAxis(motion.degrees * factor, motion.axis));
        }
    }
}

}  // namespace Norix
