// Field names of the particle renderer in data files.
#include "engine/particles/ParticleSystemRenderer.h"

#include "engine/core/FieldVisitor.h"

namespace Norix {

void ParticleSystemRenderer::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "renderMode", renderMode);
    Field(visitor, "mesh", meshName_);
    Field(visitor, "material", material_);
}

}  // namespace Norix
