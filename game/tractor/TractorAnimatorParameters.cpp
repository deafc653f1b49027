// Parameter identifiers hashed once; the shared parameter writes.
#include "game/tractor/TractorAnimatorParameters.h"

namespace Tractor {

// Parameter names are turned into integer identifiers, which the two setters use to write the
// movement and vehicle flags. Each identifier is a function-local static, so its name is hashed on
// the first call and later calls return the stored number. The setters keep no state of their own,
// so several listeners can share them.
int TractorAnimatorParameters::IsMove() {
    static const int id = Norix::Animator::StringToHash("IsMove");
    return id;
}

int TractorAnimatorParameters::TrackNow() {
    static const int id = Norix::Animator::StringToHash("TrackNow");
    return id;
}

int TractorAnimatorParameters::WheelsNow() {
    static const int id = Norix::Animator::StringToHash("WheelsNow");
    return id;
}

int TractorAnimatorParameters::WheelsSpeedMultiplier() {
    static const int id = Norix::Animator::StringToHash("WheelsSpeedMultiplier");
    return id;
}

int TractorAnimatorParameters::RotationCoefficient() {
    static const int id = Norix::Animator::StringToHash("RotationCoefficient");
    return id;
}

void TractorAnimatorParameters::SetMoving(Norix::Animator* animator, bool moving) {
    if (animator)
        animator->SetBool(IsMove(), moving);
}

void TractorAnimatorParameters::SetWheelsMode(Norix::Animator* animator, VehicleType vehicleType) {
    if (!animator)
        return;
    switch (vehicleType) {
        case VehicleType::Track:
            // The new flag is raised before the old one is lowered. Going from wheels to track,
            // both are briefly true, but there is no moment with neither set.
            animator->SetBool(TrackNow(), true);
            animator->SetBool(WheelsNow(), false);
            break;
        case VehicleType::Wheels:
            animator->SetBool(WheelsNow(), true);
            animator->SetBool(TrackNow(), false);
            break;
    }
}

}  // namespace Tractor
