// The graph an Animator plays, as a configuration asset shared by every animator that uses it:
// parameters, states with their transitions, transitions from any state, and the state entered first.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimatorParameter.h"
#include "engine/anim/AnimatorState.h"
#include "engine/anim/AnimatorTransition.h"
#include "engine/scene/Asset.h"

namespace Norix {

class AnimatorController : public Asset {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;  // tried first; never into the current state
    std::string defaultState;                             // empty: the first state

    // Fields in the order above.
    void VisitFields(FieldVisitor& visitor) override;
};

}  // namespace Norix
