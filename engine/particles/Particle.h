// One live particle of a ParticleSystem, as the simulation keeps it and the renderer reads it (world space).
#pragma once

#include <cstdint>

#include "engine/core/MathTypes.h"

namespace Norix {

struct Particle {
    Vec3 position{0.0f};           // world units
    Vec3 velocity{0.0f};           // world units per second
    float size = 1.0f;             // diameter in world units now (a mesh is scaled by it)
    Color color;                   // the colour now: the start colour, its alpha changed with age
    float startSize = 1.0f;        // diameter at birth
    float startAlpha = 1.0f;       // alpha at birth
    float remainingLifetime = 0;   // seconds left; the particle is gone at 0
    float startLifetime = 0;       // seconds it was given at birth
    std::uint32_t randomSeed = 0;  // stable per particle, for the renderer's own variation (spin, tint)
};

}  // namespace Norix
