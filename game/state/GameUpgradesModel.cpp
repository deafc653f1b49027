// Field order here is the key order of the saved JSON.
#include "game/state/GameUpgradesModel.h"

namespace Tractor {

void GameUpgradesModel::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "levels", levels);
    Norix::Field(visitor, "amounts", amounts);
    Norix::Field(visitor, "bodyCapacity", bodyCapacity);
    Norix::Field(visitor, "totalHitsMultiplier", totalHitsMultiplier);
    Norix::Field(visitor, "speedMultiplier", speedMultiplier);
    Norix::Field(visitor, "disksRotationSpeedMultiplier", disksRotationSpeedMultiplier);
    Norix::Field(visitor, "toothSizeMultiplier", toothSizeMultiplier);
}

}  // namespace Tractor
