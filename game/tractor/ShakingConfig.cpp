// Serialised fields of the shake settings.
#include "game/tractor/ShakingConfig.h"

namespace Tractor {

void ShakingConfig::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "amplitude", amplitude);
    Norix::Field(visitor, "duration", duration);
}

}  // namespace Tractor
