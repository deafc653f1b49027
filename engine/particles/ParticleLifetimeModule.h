// How a particle changes as it ages: its size and alpha go linearly from their start values to the given
// multiples at the end of its life, and drag slows it down (smoke and dust that billow out and fade).
#pragma once

#include "engine/core/FieldVisitor.h"

namespace Norix {

struct Particle;

struct ParticleLifetimeModule {
    bool enabled = false;
    float endSize = 1.0f;   // size at the end of life, times the start size (at least 0)
    float endAlpha = 1.0f;  // alpha at the end of life, times the start alpha (0 to 1)
    float drag = 0.0f;      // share of the speed lost per second (exponential; at least 0)

    // Fields in the order above.
    void VisitFields(FieldVisitor& visitor);

    // Ages `particle` (already `seconds` older) by these settings; nothing when disabled.
    void Apply(Particle& particle, float seconds) const;
};

}  // namespace Norix
