// Serialised fields of the tractor's base tuning.
#include "game/tractor/TractorConfig.h"

namespace Tractor {

// Each tuning field is visited under a fixed string key, and no range is checked here. Renaming a
// member is harmless, but changing its string cuts the field off from values stored under the old
// key.
void TractorConfig::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "baseSpeed", baseSpeed);
    Norix::Field(visitor, "baseRotationSpeed", baseRotationSpeed);
    Norix::Field(visitor, "baseHitPerSecond", baseHitPerSecond);
    Norix::Field(visitor, "baseDiscsRotationSpeed", baseDiscsRotationSpeed);
    Norix::Field(visitor, "baseBodyCapacity", baseBodyCapacity);
    Norix::Field(visitor, "timeBeforeHeat", timeBeforeHeat);
    Norix::Field(visitor, "heatDuration", heatDuration);
    Norix::Field(visitor, "shakingConfig", shakingConfig);
}

}  // namespace Tractor
