// The slot look's fields.
#include "game/ui/repair/SlotVisualizationSettingConfig.h"

#include "engine/core/FieldVisitor.h"

namespace Tractor::UI::Repair {

// Hands the slot look to the visitor; the three colours start from the header's defaults, while
// the button template and the sprite name start empty.
void SlotVisualizationSettingConfig::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "inactiveButtonTemplate", inactiveButtonTemplate);
    Norix::Field(visitor, "inactiveBackgroundIconSprite", inactiveBackgroundIconSprite);
    Norix::Field(visitor, "fillBarColor", fillBarColor);
    Norix::Field(visitor, "inactiveBackBarColor", inactiveBackBarColor);
    Norix::Field(visitor, "inactiveFillBarColor", inactiveFillBarColor);
}

}  // namespace Tractor::UI::Repair
