// The world library's entries in the type registry.
#include "game/world/WorldTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/world/DestructedByStepsObject.h"
#include "game/world/DestructedParticleController.h"
#include "game/world/Ground.h"
#include "game/world/Obstacle.h"
#include "game/world/Resource.h"

namespace Tractor {

// Enters the component types into the one shared type registry, where scene data can find them; a
// further component that data files are to create needs its own line here.
void RegisterWorldTypes() {
    auto& registry = Norix::TypeRegistry::Instance();
    registry.RegisterComponent<Resource>();
    registry.RegisterComponent<DestructedByStepsObject>();
    registry.RegisterComponent<DestructedParticleController>();
    registry.RegisterComponent<Ground>();
    registry.RegisterComponent<Obstacle>();
}

}  // namespace Tractor
