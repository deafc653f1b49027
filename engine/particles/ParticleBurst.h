// A number of particles emitted at once at a time of the emission cycle, optionally repeated.
#pragma once

#include <cstdint>

#include "engine/core/FieldVisitor.h"

namespace Norix {

struct ParticleBurst {
    float time = 0.0f;             // seconds into the cycle
    std::int32_t count = 30;       // particles per burst
    std::int32_t cycles = 1;       // bursts in all; 0 repeats for the rest of the cycle
    float repeatInterval = 0.01f;  // seconds between repeats (at least 0.01)

    // Fields in the order above.
    void VisitFields(FieldVisitor& visitor);
};

}  // namespace Norix
