// A way from one state (or from any state) to another, taken when all its conditions hold.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimatorCondition.h"
#include "engine/core/FieldVisitor.h"

namespace Norix {

struct AnimatorTransition {
    std::string to;                             // the target state's name
    float exitTime = -1.0f;                     // seconds in the state before it may fire; negative: no wait
    std::vector<AnimatorCondition> conditions;  // all must hold; none: only the exit time counts

    // Fields in the order above.
    void VisitFields(FieldVisitor& visitor);
};

}  // namespace Norix
