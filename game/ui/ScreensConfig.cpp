// Field order here is the key order of the asset's data file.
#include "game/ui/ScreensConfig.h"

namespace Tractor::UI {

void ScreensConfig::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "screens", screens);
}

}  // namespace Tractor::UI
