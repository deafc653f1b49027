// The tractor's own event hub: movement every frame, vehicle body changes and the body's trunk count.
// It holds no state besides its events; each Invoke/Handle operation raises the event of its name.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "game/tractor/VehicleType.h"

namespace Tractor {

class TractorStateMachine {
public:
    // Every frame in which the joystick is deflected.
    Norix::Event<> StartMovementCallback;
    // Every frame: (joystick x, joystick y, 0).
    Norix::Event<Norix::Vec3> MovementByDirectionCallback;
    // Every frame: the length of the joystick direction, 0 to 1.
    Norix::Event<float> ChangeMovementMagnitudeCallback;
    // Every frame in which the joystick is at rest.
    Norix::Event<> StopMovementCallback;
    // Whenever the vehicle upgrader chooses a body.
    Norix::Event<VehicleType> VehicleUpgradedCallback;
    // After every accepted push and every pop of the body: trunks now stored.
    Norix::Event<int> BodyContainedResourceNumberChangedCallback;

    void InvokeStartMovementCallback() { StartMovementCallback.Invoke(); }
    void InvokeMovementByDirectionCallback(const Norix::Vec3& direction) {
        MovementByDirectionCallback.Invoke(direction);
    }
    void InvokeChangeMovementMagnitudeCallback(float magnitude) {
        ChangeMovementMagnitudeCallback.Invoke(magnitude);
    }
    void InvokeStopMovementCallback() { StopMovementCallback.Invoke(); }
    void InvokeVehicleUpgradedCallback(VehicleType vehicleType) {
        VehicleUpgradedCallback.Invoke(vehicleType);
    }
    void HandleBodyContainedResourceNumberChanged(int number) {
        BodyContainedResourceNumberChangedCallback.Invoke(number);
    }
};

}  // namespace Tractor
