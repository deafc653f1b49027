// Size and alpha are set from the particle's age every step (not compounded), so the result does not
// depend on the frame rate; drag does compound, as exp(-drag t) does.
#include "engine/particles/ParticleLifetimeModule.h"

#include <algorithm>
#include <cmath>

#include "engine/particles/Particle.h"

namespace Norix {

void ParticleLifetimeModule::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "enabled", enabled);
    Field(visitor, "endSize", endSize);
    Field(visitor, "endAlpha", endAlpha);
    Field(visitor, "drag", drag);
}

void ParticleLifetimeModule::Apply(Particle& particle, float seconds) const {
    if (!enabled)
        return;
    const float age = particle.startLifetime > 0.0f
                          ? std::clamp(1.0f - particle.remainingLifetime / particle.startLifetime, 0.0f, 1.0f)
                          : 1.0f;
    particle.size = particle.startSize * (1.0f + (std::max(0.0f, endSize) - 1.0f) * age);
    particle.color.a = particle.startAlpha * (1.0f + (std::clamp(endAlpha, 0.0f, 1.0f) - 1.0f) * age);
    if (drag > 0.0f)
        particle.velocity *= std::exp(-drag * seconds);
}

}  // namespace Norix
