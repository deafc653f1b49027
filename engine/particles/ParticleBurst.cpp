// Field names of a burst in data files.
#include "engine/particles/ParticleBurst.h"

namespace Norix {

void ParticleBurst::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "time", time);
    Field(visitor, "count", count);
    Field(visitor, "cycles", cycles);
    Field(visitor, "repeatInterval", repeatInterval);
}

}  // namespace Norix
