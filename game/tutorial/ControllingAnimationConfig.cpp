// The drive lesson's fields; a broken timing would stall or race the hand, so it falls back to its default.
#include "game/tutorial/ControllingAnimationConfig.h"

#include "game/stations/FiniteFloatField.h"

namespace Tractor::Tutorial {

void ControllingAnimationConfig::VisitFields(Norix::FieldVisitor& visitor) {
    FiniteFloatField(visitor, "startDelay", startDelay, kStartDelay, *this);
    FiniteFloatField(visitor, "switchAlfaTime", switchAlfaTime, kSwitchAlfaTime, *this);
    FiniteFloatField(visitor, "beforeStartTapDelay", beforeStartTapDelay, kBeforeStartTapDelay, *this);
    FiniteFloatField(visitor, "afterStartTapDelay", afterStartTapDelay, kAfterStartTapDelay, *this);
    FiniteFloatField(visitor, "afterMoveDelay", afterMoveDelay, kAfterMoveDelay, *this);
    FiniteFloatField(visitor, "movementDuration", movementDuration, kMovementDuration, *this);
    FiniteFloatField(visitor, "moveOffset", moveOffset, kMoveOffset, *this);
    Norix::Field(visitor, "handDefaultSprite", handDefaultSprite);
    Norix::Field(visitor, "handTapSprite", handTapSprite);
}

}  // namespace Tractor::Tutorial
