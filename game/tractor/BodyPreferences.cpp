// Serialised fields of the body's storage grid.
#include "game/tractor/BodyPreferences.h"

namespace Tractor {

// Presents the seven grid settings to a field visitor in declaration order, each with its name.
// Values are not checked here; the Body constructor raises slot counts below 1 on its own copy.
void BodyPreferences::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "elementLength", elementLength);
    Norix::Field(visitor, "elementWidth", elementWidth);
    Norix::Field(visitor, "elementHeight", elementHeight);
    Norix::Field(visitor, "elementsByWidthNumber", elementsByWidthNumber);
    Norix::Field(visitor, "elementsByLengthNumber", elementsByLengthNumber);
    Norix::Field(visitor, "center", center);
    Norix::Field(visitor, "signallingBox", signallingBox);
}

}  // namespace Tractor
