// Serialised fields of the crusher.
#include "game/tractor/CrusherData.h"

namespace Tractor {

void CrusherData::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "rotationSpeedMultiplier", rotationSpeedMultiplier);
    Norix::Field(visitor, "main", main);
    Norix::Field(visitor, "right", right);
    Norix::Field(visitor, "left", left);
}

}  // namespace Tractor
