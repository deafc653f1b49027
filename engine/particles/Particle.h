// One live particle of a ParticleSystem, as the simulation keeps it and the renderer reads it (world space).
#pragma once

#include <cstdint>

#include "engine/core/MathTypes.h"

namespace Norix {

struct Particle {
    Vec3 position{0.0f};           // world units
    Vec3 velocity{0.0f};           // world units per second
    float size = 1.0f;             // diameter in world units (a mesh is scaled by it)
    Color color;                   // the start colour
    float remainingLifetime = 0;   // seconds left; the particle is gone at 0
    float startLifetime = 0;       // seconds it was given at birth
    std::uint32_t randomSeed = 0;  // stable per particle, for the renderer's own variation (spin, tint)
};

}  // namespace Norix
