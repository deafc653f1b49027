// Field names of a controller state in data files.
#include "engine/anim/AnimatorState.h"

namespace Norix {

void AnimatorState::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "name", name);
    Field(visitor, "motions", motions);
    Field(visitor, "behaviours", behaviours);
    Field(visitor, "transitions", transitions);
}

}  // namespace Norix
