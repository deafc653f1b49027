// Passes the trigger contacts of its scene object's volume on as events (the tractor's body listens).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/Collider.h"

namespace Tractor {

class TriggerListener final : public Norix::Component {
public:
    // Another collider entered the volume (first physics step of contact).
    Norix::Event<Norix::Collider&> TriggerEnterCallback;
    // Another collider left the volume (not raised when it was switched off or destroyed).
    Norix::Event<Norix::Collider&> TriggerExitCallback;

    void OnTriggerEnter(Norix::Collider& other) override;
    void OnTriggerExit(Norix::Collider& other) override;
};

}  // namespace Tractor
