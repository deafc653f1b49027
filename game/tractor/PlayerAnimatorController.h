// Leans the driver by the joystick: once the tractor is initialised, every frame's movement direction sets
// the driver animation's "RotationCoefficient".
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/MathTypes.h"

namespace Tractor {

class Tractor;

class PlayerAnimatorController final : public Norix::Component {
public:
    // The tractor whose hub is listened to, and the driver's animator (set in the level data).
    Norix::Ref<Tractor> tractor;
    Norix::Ref<Norix::Animator> animator;

    // The lean for a tractor rotation and a movement direction: the rotation's x component (of the normalised
    // quaternion, not an angle) minus the direction's normalised x, clamped to -1..1.
    static float RotationCoefficientFor(const Norix::Quat& tractorRotation, const Norix::Vec3& direction);

    // Subscribes once the tractor is initialised (at once when it already is).
    void OnEnable() override;
    void OnDestroy() override;

    // Fields in order: "tractor", "animator".
    void VisitFields(Norix::FieldVisitor& visitor) override;

private:
    void SubscribeOnTractorMovement();
    void RotateByDirection(Norix::Vec3 direction);

    Norix::Connection inited;    // to the tractor's InitedCallback, until it has a hub
    Norix::Connection movement;  // to the hub's MovementByDirectionCallback
};

}  // namespace Tractor
