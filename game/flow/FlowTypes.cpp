// The flow library's entries in the type registry.
#include "game/flow/FlowTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/flow/AnalyticsManager.h"
#include "game/flow/GameController.h"
#include "game/flow/Level.h"
#include "game/flow/LevelPreferences.h"
#include "game/flow/LevelsController.h"

namespace Tractor {

// Makes the flow's four components and its one asset type known to the shared type registry.
// LevelPreferences goes through RegisterAsset because it derives from Asset, while the others are
// components attached to scene objects.
void RegisterFlowTypes() {
    auto& registry = Norix::TypeRegistry::Instance();
    registry.RegisterComponent<GameController>();
    registry.RegisterComponent<LevelsController>();
    registry.RegisterComponent<AnalyticsManager>();
    registry.RegisterComponent<Level>();
    registry.RegisterAsset<LevelPreferences>();
}

}  // namespace Tractor
