// Field names of a state motion in data files.
#include "engine/anim/AnimatorMotion.h"

namespace Norix {

void AnimatorMotion::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "kind", kind);
    Field(visitor, "target", target);
    Field(visitor, "axis", axis);
    Field(visitor, "degrees", degrees);
    Field(visitor, "parameter", parameter);
}

}  // namespace Norix
