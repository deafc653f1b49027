// Field names of a transition in data files.
#include "engine/anim/AnimatorTransition.h"

namespace Norix {

void AnimatorTransition::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "to", to);
    Field(visitor, "exitTime", exitTime);
    Field(visitor, "conditions", conditions);
}

}  // namespace Norix
