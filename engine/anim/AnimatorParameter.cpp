// Field names of a controller parameter in data files.
#include "engine/anim/AnimatorParameter.h"

namespace Norix {

void AnimatorParameter::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "name", name);
    Field(visitor, "type", type);
    Field(visitor, "defaultFloat", defaultFloat);
    Field(visitor, "defaultInt", defaultInt);
    Field(visitor, "defaultBool", defaultBool);
}

}  // namespace Norix
