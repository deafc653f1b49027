// Serialised fields of one crusher capsule.
#include "game/tractor/CrusherCapsuleData.h"

namespace Tractor {

// Presents the eight settings of one capsule to a field visitor in declaration order, each with
// its name. CrusherData holds three of these structs, so a field added here is gained by all three
// capsules.
void CrusherCapsuleData::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "disksContainer", disksContainer);
    Norix::Field(visitor, "width", width);
    Norix::Field(visitor, "diskTemplate", diskTemplate);
    Norix::Field(visitor, "defaultDisks", defaultDisks);
    Norix::Field(visitor, "maxAdditionalDisks", maxAdditionalDisks);
    Norix::Field(visitor, "disksOffset", disksOffset);
    Norix::Field(visitor, "disksRotation", disksRotation);
    Norix::Field(visitor, "maxSpaceBetweenDisks", maxSpaceBetweenDisks);
}

}  // namespace Tractor
