// The tractor's registered types.
#include "game/tractor/TractorTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/tractor/Disk.h"
#include "game/tractor/DisksContainer.h"
#include "game/tractor/Miner.h"
#include "game/tractor/PlayerAnimatorController.h"
#include "game/tractor/ShakingConfig.h"
#include "game/tractor/SignallingBox.h"
#include "game/tractor/Tooth.h"
#include "game/tractor/Tractor.h"
#include "game/tractor/TractorAnimationInitializer.h"
#include "game/tractor/TractorConfig.h"
#include "game/tractor/TriggerListener.h"
#include "game/world/StoppingWall.h"

namespace Tractor {

// Nine components and three assets are registered with the one shared TypeRegistry instance, which
// is how data can refer to them. A new data-driven type of this library needs its own line here,
// under the call that fits its kind.
void RegisterTractorTypes() {
    auto& registry = Norix::TypeRegistry::Instance();
    registry.RegisterComponent<Tractor>();
    registry.RegisterComponent<Miner>();
    registry.RegisterComponent<TriggerListener>();
    registry.RegisterComponent<SignallingBox>();
    registry.RegisterComponent<DisksContainer>();
    registry.RegisterComponent<Disk>();
    registry.RegisterComponent<Tooth>();
    registry.RegisterComponent<PlayerAnimatorController>();
    registry.RegisterComponent<StoppingWall>();
    registry.RegisterAsset<TractorConfig>();
    registry.RegisterAsset<ShakingConfig>();
    // The hook belongs to a state of an animation graph and not to a scene object, so it is
    // registered as an asset and not as a component.
    registry.RegisterAsset<TractorAnimationInitializer>();
}

}  // namespace Tractor
