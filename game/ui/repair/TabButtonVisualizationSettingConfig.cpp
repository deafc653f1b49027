// The tab look's fields.
#include "game/ui/repair/TabButtonVisualizationSettingConfig.h"

#include "engine/core/FieldVisitor.h"

namespace Tractor::UI::Repair {

// Ties each of the look's five members to the name it has in the data. The quoted names are that
// format's keys, so renaming a member must leave its string alone.
void TabButtonVisualizationSettingConfig::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "tabButtonTemplate", tabButtonTemplate);
    Norix::Field(visitor, "backgroundSprite", backgroundSprite);
    Norix::Field(visitor, "blackoutSprite", blackoutSprite);
    Norix::Field(visitor, "inactiveBackgroundSprite", inactiveBackgroundSprite);
    Norix::Field(visitor, "inactiveBlackoutSprite", inactiveBlackoutSprite);
}

}  // namespace Tractor::UI::Repair
