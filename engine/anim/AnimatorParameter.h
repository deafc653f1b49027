// A named value of an animation controller that game code sets and transitions test.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/FieldVisitor.h"

namespace Norix {

enum class AnimatorParameterType : std::int32_t {
    Float = 0,
    Int = 1,
    Bool = 2,
    Trigger = 3,  // a bool that a transition testing it clears when it fires
};

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    std::int32_t defaultInt = 0;
    bool defaultBool = false;  // also the start of a trigger

    // Fields in the order above.
    void VisitFields(FieldVisitor& visitor);
};

}  // namespace Norix
