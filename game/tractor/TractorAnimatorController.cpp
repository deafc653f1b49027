// The hub's movement and vehicle events written into the animation parameters.
#include "game/tractor/TractorAnimatorController.h"

#include "game/tractor/TractorAnimatorParameters.h"

namespace Tractor {

// Four handlers are connected to the hub at construction, and from then on each event is copied
// into an animation parameter. The moving and wheels-or-track writes go through
// TractorAnimatorParameters, which ignores a null animator, while the wheels' speed is written
// here directly.
TractorAnimatorController::TractorAnimatorController(Norix::Ref<Norix::Animator> animator,
                                                     const std::shared_ptr<TractorStateMachine>& stateMachine)
    : animator(std::move(animator)) {
    // The hub is dereferenced unchecked, so it must exist before this object is built. The
    // handlers are bound to this address, so the object must stay where it was created.
    hubConnections.push_back(
        stateMachine->StartMovementCallback.Connect(this, &TractorAnimatorController::StartMovement));
    hubConnections.push_back(stateMachine->ChangeMovementMagnitudeCallback.Connect(
        this, &TractorAnimatorController::ChangeWheelsSpeedMultiplier));
    hubConnections.push_back(
        stateMachine->StopMovementCallback.Connect(this, &TractorAnimatorController::StopMovement));
    hubConnections.push_back(
        stateMachine->VehicleUpgradedCallback.Connect(this, &TractorAnimatorController::SetWheelsMode));
}

void TractorAnimatorController::StartMovement() {
    TractorAnimatorParameters::SetMoving(animator.Get(), true);
}

void TractorAnimatorController::StopMovement() {
    TractorAnimatorParameters::SetMoving(animator.Get(), false);
}

void TractorAnimatorController::ChangeWheelsSpeedMultiplier(float magnitude) {
    // The magnitude is passed on unscaled and unclamped: a joystick deflected halfway sets the
    // multiplier to 0.5.
    if (Norix::Animator* target = animator.Get())
        target->SetFloat(TractorAnimatorParameters::WheelsSpeedMultiplier(), magnitude);
}

void TractorAnimatorController::SetWheelsMode(VehicleType vehicleType) {
    TractorAnimatorParameters::SetWheelsMode(animator.Get(), vehicleType);
}

}  // namespace Tractor
