// A state of an animation controller: its motions, the hooks told when it is entered, and its ways out.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimatorMotion.h"
#include "engine/anim/AnimatorTransition.h"
#include "engine/core/FieldVisitor.h"

namespace Norix {

struct AnimatorState {
    std::string name;
    std::vector<AnimatorMotion> motions;
    // Dotted type names of StateMachineBehaviour subclasses registered with the TypeRegistry; every
    // animator using the controller gets its own instance of each.
    std::vector<std::string> behaviours;
    std::vector<AnimatorTransition> transitions;  // tried in order after the any-state ones

    // Fields in the order above.
    void VisitFields(FieldVisitor& visitor);
};

}  // namespace Norix
