// One test of a parameter that a transition needs to pass.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/FieldVisitor.h"

namespace Norix {

enum class AnimatorConditionMode : std::int32_t {
    If = 0,        // bool or trigger set (a number: not 0)
    IfNot = 1,     // bool clear (a number: 0)
    Greater = 2,   // number above the threshold
    Less = 3,      // number below the threshold
    Equals = 4,    // number equal to the threshold
    NotEqual = 5,  // number not equal to the threshold
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;

    // Fields in the order above.
    void VisitFields(FieldVisitor& visitor);
};

}  // namespace Norix
