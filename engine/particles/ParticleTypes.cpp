// The particle library's own data types.
#include "engine/particles/ParticleTypes.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/scene/TypeRegistry.h"

namespace Norix {

// Adds the particle system and its renderer to the one shared TypeRegistry, each passed as a
// template argument, and touches no other state.
void RegisterParticleTypes() {
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.RegisterComponent<ParticleSystem>();
    registry.RegisterComponent<ParticleSystemRenderer>();
}

}  // namespace Norix
