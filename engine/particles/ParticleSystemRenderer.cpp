// Field names of the particle renderer in data files, and its place in the engine's render list.
#include "engine/particles/ParticleSystemRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/particles/ParticleRenderList.h"

namespace Norix {

void ParticleSystemRenderer::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "renderMode", renderMode);
    Field(visitor, "mesh", meshName_);
    Field(visitor, "material", material_);
}

void ParticleSystemRenderer::OnEnable() { GetSceneObject().GetEngine().GetSubsystem<ParticleRenderList>().Add(*this); }

void ParticleSystemRenderer::OnDisable() {
    if (auto* list = GetSceneObject().GetEngine().FindSubsystem<ParticleRenderList>())
        list->Remove(*this);
}

}  // namespace Norix
