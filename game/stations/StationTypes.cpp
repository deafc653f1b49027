// The stations library's entries in the type registry.
#include "game/stations/StationTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/stations/Blockage.h"
#include "game/stations/CompleteSceneConfig.h"
#include "game/stations/CompleteTrigger.h"
#include "game/stations/PaymentConfig.h"
#include "game/stations/RepairLogic.h"
#include "game/stations/ShopLogic.h"

namespace Tractor {

// Adds the four station components and then the two configuration assets to the one shared type
// registry. Components and assets go through different calls, so a new station type needs a line
// here with the call for its kind.
void RegisterStationTypes() {
    auto& registry = Norix::TypeRegistry::Instance();
    registry.RegisterComponent<ShopLogic>();
    registry.RegisterComponent<RepairLogic>();
    registry.RegisterComponent<CompleteTrigger>();
    registry.RegisterComponent<Blockage>();
    registry.RegisterAsset<PaymentConfig>();
    registry.RegisterAsset<CompleteSceneConfig>();
}

}  // namespace Tractor
