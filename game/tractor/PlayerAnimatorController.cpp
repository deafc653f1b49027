// The driver's lean from the tractor's movement direction.
#include "game/tractor/PlayerAnimatorController.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "game/tractor/Tractor.h"
#include "game/tractor/TractorAnimatorParameters.h"
#include "game/tractor/TractorStateMachine.h"

namespace Tractor {

namespace {
// Directions no longer than this count as no direction, so a stick at rest never leads to a
// division by zero below.
constexpr float kShortestDirection = 1e-5f;
}

void PlayerAnimatorController::OnEnable() {
    Tractor* owner = tractor.Get();
    if (!owner)
        return;
    // Init of the tractor makes the hub first and raises InitedCallback last, so an existing hub
    // is used directly; waiting for an event that has already passed would leave the driver
    // without a lean.
    if (owner->stateMachine) {
        SubscribeOnTractorMovement();
        return;
    }
    // A second enable before Init replaces the first subscription.
    inited = owner->InitedCallback.Connect(this, &PlayerAnimatorController::SubscribeOnTractorMovement);
}

void PlayerAnimatorController::SubscribeOnTractorMovement() {
    Tractor* owner = tractor.Get();
    if (!owner || !owner->stateMachine)
        return;
    movement = owner->stateMachine->MovementByDirectionCallback.Connect(
        this, &PlayerAnimatorController::RotateByDirection);
}

void PlayerAnimatorController::RotateByDirection(Norix::Vec3 direction) {
    Norix::Animator* driver = animator.Get();
    Tractor* owner = tractor.Get();
    if (!driver || !owner)
        return;
    driver->SetFloat(TractorAnimatorParameters::RotationCoefficient(),
                     RotationCoefficientFor(owner->CacheTransform().Rotation(), direction));
}

float PlayerAnimatorController::RotationCoefficientFor(const Norix::Quat& tractorRotation,
                                                       const Norix::Vec3& direction) {
    const Norix::Quat rotation = glm::normalize(tractorRotation);
    const float length = glm::length(direction);
    // With an unrotated tractor and direction (0.3, 0.4, 0) the length is 0.5, the unit x is 0.6
    // and the result is -0.6.
    const Norix::Vec3 unit = length > kShortestDirection ? direction / length : Norix::Vec3(0.0f);
    // Both terms lie within -1..1, so their difference can reach 2 in size and has to be clamped.
    return std::clamp(rotation.x - unit.x, -1.0f, 1.0f);
}

void PlayerAnimatorController::OnDestroy() {
    // Disabling the component does not cut the subscriptions; both last until this point.
    inited.Disconnect();
    movement.Disconnect();
}

void PlayerAnimatorController::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "tractor", tractor);
    Norix::Field(visitor, "animator", animator);
}

}  // namespace Tractor
