// Registers the data-driven types of the particle library with the TypeRegistry: ParticleSystem and
// ParticleSystemRenderer (call once at start-up; repeating is harmless).
#pragma once

namespace Norix {

void RegisterParticleTypes();

}  // namespace Norix
