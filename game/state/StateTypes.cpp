// The shared game state's entries in the type registry.
#include "game/state/StateTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/state/CameraBase.h"
#include "game/state/CameraConfig.h"
#include "game/state/GameSounds.h"

namespace Tractor {

void RegisterStateTypes() {
    auto& registry = Norix::TypeRegistry::Instance();
    registry.RegisterComponent<CameraBase>();
    registry.RegisterAsset<CameraConfig>();
    registry.RegisterAsset<GameSounds>();
}

}  // namespace Tractor
