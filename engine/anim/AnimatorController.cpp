// Field names of the controller asset in data files.
#include "engine/anim/AnimatorController.h"

namespace Norix {

void AnimatorController::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "parameters", parameters);
    Field(visitor, "states", states);
    Field(visitor, "anyStateTransitions", anyStateTransitions);
    Field(visitor, "defaultState", defaultState);
}

}  // namespace Norix
