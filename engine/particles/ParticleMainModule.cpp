// Field names of the main module in data files.
#include "engine/particles/ParticleMainModule.h"

namespace Norix {

// Hands the main settings to a visitor one by one, each paired with the key that names it in data,
// so renaming a key here changes what data must contain, while renaming only the member does not.
void ParticleMainModule::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "duration", duration);
    Field(visitor, "looping", looping);
    Field(visitor, "startLifetime", startLifetime);
    Field(visitor, "startSpeed", startSpeed);
    Field(visitor, "startSize", startSize);
    Field(visitor, "startColor", startColor);
    Field(visitor, "gravityModifier", gravityModifier);
    Field(visitor, "maxParticles", maxParticles);
    Field(visitor, "playOnAwake", playOnAwake);
    Field(visitor, "randomSeed", randomSeed);
    Field(visitor, "startSpeedSpread", startSpeedSpread);
    Field(visitor, "startSizeSpread", startSizeSpread);
}

}  // namespace Norix
