// Field names of the emission module in data files.
#include "engine/particles/ParticleEmissionModule.h"

namespace Norix {

void ParticleEmissionModule::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "enabled", enabled);
    Field(visitor, "rateOverTime", rateOverTime);
    Field(visitor, "bursts", bursts);
}

}  // namespace Norix
