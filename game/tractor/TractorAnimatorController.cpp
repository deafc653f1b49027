// The hub's movement and vehicle events written into the animation parameters.
#include "game/tractor/TractorAnimatorController.h"

#include "game/tractor/TractorAnimatorParameters.h"

namespace Tractor {

TractorAnimatorController::TractorAnimatorController(Norix::Ref<Norix::Animator> animator,
                                                     std::shared_ptr<TractorStateMachine> stateMachine)
    : animator(std::move(animator)), stateMachine(std::move(stateMachine)) {
    this->stateMachine->StartMovementCallback.Add(this, &TractorAnimatorController::StartMovement);
    this->stateMachine->ChangeMovementMagnitudeCallback.Add(
        this, &TractorAnimatorController::ChangeWheelsSpeedMultiplier);
    this->stateMachine->StopMovementCallback.Add(this, &TractorAnimatorController::StopMovement);
    this->stateMachine->VehicleUpgradedCallback.Add(this, &TractorAnimatorController::SetWheelsMode);
}

TractorAnimatorController::~TractorAnimatorController() {
    stateMachine->StartMovementCallback.Remove(this, &TractorAnimatorController::StartMovement);
    stateMachine->ChangeMovementMagnitudeCallback.Remove(
        this, &TractorAnimatorController::ChangeWheelsSpeedMultiplier);
    stateMachine->StopMovementCallback.Remove(this, &TractorAnimatorController::StopMovement);
    stateMachine->VehicleUpgradedCallback.Remove(this, &TractorAnimatorController::SetWheelsMode);
}

void TractorAnimatorController::StartMovement() {
    TractorAnimatorParameters::SetMoving(animator.Get(), true);
}

void TractorAnimatorController::StopMovement() {
    TractorAnimatorParameters::SetMoving(animator.Get(), false);
}

void TractorAnimatorController::ChangeWheelsSpeedMultiplier(float magnitude) {
    if (Norix::Animator* target = animator.Get())
        target->SetFloat(TractorAnimatorParameters::WheelsSpeedMultiplier(), magnitude);
}

void TractorAnimatorController::SetWheelsMode(VehicleType vehicleType) {
    TractorAnimatorParameters::SetWheelsMode(animator.Get(), vehicleType);
}

}  // namespace Tractor
