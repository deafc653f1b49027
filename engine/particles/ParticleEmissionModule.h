// How many particles a playing system makes: a steady rate and timed bursts.
#pragma once

#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/particles/ParticleBurst.h"

namespace Norix {

struct ParticleEmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;

    // Fields in the order above.
    void VisitFields(FieldVisitor& visitor);
};

}  // namespace Norix
