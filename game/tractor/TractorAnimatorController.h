// Drives the tractor's animation controller from the tractor's hub: moving or not, the wheels' speed by the
// joystick's deflection, and wheels or track.
#pragma once

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Connection.h"
#include "game/tractor/TractorStateMachine.h"
#include "game/tractor/VehicleType.h"

namespace Tractor {

class TractorAnimatorController {
public:
    // Listens to the hub for as long as this object lives (the tractor owns it). A missing animator makes
    // every handler do nothing.
    TractorAnimatorController(Norix::Ref<Norix::Animator> animator,
                              const std::shared_ptr<TractorStateMachine>& stateMachine);
    TractorAnimatorController(const TractorAnimatorController&) = delete;
    TractorAnimatorController& operator=(const TractorAnimatorController&) = delete;

private:
    void StartMovement();
    void StopMovement();
    void ChangeWheelsSpeedMultiplier(float magnitude);
    void SetWheelsMode(VehicleType vehicleType);

    Norix::Ref<Norix::Animator> animator;
    std::vector<Norix::Connection> hubConnections;
};

}  // namespace Tractor
