// Light registration and fields.
#include "engine/render/Light.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderWorld.h"

namespace Norix {

Vec3 Light::Direction() const {
    return glm::normalize(GetTransform().Forward());
}

void Light::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "color", color);
    Field(visitor, "intensity", intensity);
    Field(visitor, "ambientColor", ambientColor);
}

void Light::OnEnable() {
    RenderWorld::Of(GetSceneObject().GetEngine()).Add(*this);
}

void Light::OnDisable() {
    if (auto* world = GetSceneObject().GetEngine().FindSubsystem<RenderWorld>())
        world->Remove(*this);
}

}  // namespace Norix
