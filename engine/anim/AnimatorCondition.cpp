// Field names of a transition condition in data files.
#include "engine/anim/AnimatorCondition.h"

namespace Norix {

void AnimatorCondition::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "parameter", parameter);
    Field(visitor, "mode", mode);
    Field(visitor, "threshold", threshold);
}

}  // namespace Norix
