// Shows the tractor's vehicle body for a vehicle level (clamped to the bodies there are), stands the tractor
// at that body's height and tells the tractor's hub which kind of body it is.
#pragma once

#include <memory>

#include "game/tractor/TractorStateMachine.h"
#include "game/tractor/VehiclesUpgradeData.h"

namespace Tractor {

class Tractor;

class VehiclesUpgrader {
public:
    // The hub is the tractor's (shared with it).
    explicit VehiclesUpgrader(std::shared_ptr<TractorStateMachine> tractorStateMachine);

    // Hides data.activeRenderer's object, shows the chosen body's and stores it as the active one. A list
    // without bodies changes nothing.
    void Upgrade(VehiclesUpgradeData& data, int targetLevel, Tractor& tractor);

private:
    std::shared_ptr<TractorStateMachine> tractorStateMachine;
};

}  // namespace Tractor
