// The main settings of a particle system: how long it plays and what every particle starts with.
#pragma once

#include <cstdint>

#include "engine/core/FieldVisitor.h"
#include "engine/core/MathTypes.h"

namespace Norix {

struct ParticleMainModule {
    float duration = 5.0f;             // seconds of one emission cycle (at least 0.05)
    bool looping = true;               // start the next cycle when one ends
    float startLifetime = 5.0f;        // seconds each particle lives
    float startSpeed = 5.0f;           // world units per second along the shape's direction
    float startSize = 1.0f;            // world units
    Color startColor;                  // white
    float gravityModifier = 0.0f;      // multiple of 9.81 units per second squared, downwards (world -Y)
    std::int32_t maxParticles = 1000;  // emission beyond this many live particles is dropped
    bool playOnAwake = true;           // play whenever the system is enabled and its object active
    std::int32_t randomSeed =
        0;  // 0: a seed from the engine's random source; otherwise the same particles every play
    // Share (0 to 1) by which a particle's start speed and size may fall short of the values above, drawn
    // evenly per particle; 0 gives every particle the same (and draws nothing).
    float startSpeedSpread = 0.0f;
    float startSizeSpread = 0.0f;

    // Fields in the order above.
    void VisitFields(FieldVisitor& visitor);
};

}  // namespace Norix
