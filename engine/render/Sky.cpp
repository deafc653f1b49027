// Sky registration and fields.
#include "engine/render/Sky.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderWorld.h"

namespace Norix {

// Hands the sky's colours and fog range to a visitor in a fixed order, and keeps the sky listed in
// the engine's RenderWorld from enable to disable.
void Sky::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "zenithColor", zenithColor);
    Field(visitor, "horizonColor", horizonColor);
    Field(visitor, "groundColor", groundColor);
    Field(visitor, "fogStart", fogStart);
    Field(visitor, "fogEnd", fogEnd);
}

void Sky::OnEnable() {
    RenderWorld::Of(GetSceneObject().GetEngine()).Add(*this);
}

void Sky::OnDisable() {
    // Removal is skipped when the engine has no RenderWorld to find.
    if (auto* world = GetSceneObject().GetEngine().FindSubsystem<RenderWorld>())
        world->Remove(*this);
}

}  // namespace Norix
