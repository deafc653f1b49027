// A station whose trigger volume the tractor's body touches: told when the body arrives and when it leaves.
#pragma once

namespace Tractor {

class Tractor;

class InteractableWithBodyBuilding {
public:
    virtual ~InteractableWithBodyBuilding() = default;

    // The tractor's body entered the station's volume; `source` stays alive at least for this call.
    virtual void Interact(Tractor& source) = 0;
    // The tractor's body left the station's volume.
    virtual void EndInteraction() = 0;
};

}  // namespace Tractor
