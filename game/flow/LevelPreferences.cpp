// Field order here is the key order of the asset's data file.
#include "game/flow/LevelPreferences.h"

namespace Tractor {

void LevelPreferences::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "collidersRefreshPreferences", collidersRefreshPreferences);
}

}  // namespace Tractor
