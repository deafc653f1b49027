// A small clip a state plays on a child of the animated object: a wheel turning at a rate, or a part
// leaning by an angle, either scaled by a parameter.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/MathTypes.h"

namespace Norix {

enum class AnimatorMotionKind : std::int32_t {
    Spin = 0,   // turns about `axis` by `degrees` per second (times the parameter) while the state is current
    Angle = 1,  // holds the part at its rest rotation turned by `degrees` times the parameter
};

struct AnimatorMotion {
    AnimatorMotionKind kind = AnimatorMotionKind::Spin;
    std::string target;           // child path from the animated object ("Body/WheelFL"); empty: the object
    Vec3 axis{1.0f, 0.0f, 0.0f};  // in the target's local space
    float degrees = 360.0f;
    std::string parameter;  // a number parameter (a bool counts 0 or 1) scaling `degrees`; empty: 1

    // Fields in the order above.
    void VisitFields(FieldVisitor& visitor);
};

}  // namespace Norix
