// The vehicle animation's parameter identifiers (made once, on first use) and the writes both of its
// listeners make: moving or not, wheels or track.
#pragma once

#include "engine/anim/Animator.h"
#include "game/tractor/VehicleType.h"

namespace Tractor {

class TractorAnimatorParameters {
public:
    // Identifiers of "IsMove", "TrackNow", "WheelsNow", "WheelsSpeedMultiplier", "RotationCoefficient".
    static int IsMove();
    static int TrackNow();
    static int WheelsNow();
    static int WheelsSpeedMultiplier();
    static int RotationCoefficient();

    // "IsMove" = moving; nothing without an animator.
    static void SetMoving(Norix::Animator* animator, bool moving);
    // Track: "TrackNow" true, then "WheelsNow" false; Wheels: the reverse; other values change nothing.
    static void SetWheelsMode(Norix::Animator* animator, VehicleType vehicleType);
};

}  // namespace Tractor
