// Light registration and fields.
#include "engine/render/Light.h"

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/DataError.h"

namespace Norix {

// Keeps the light listed in its engine's render world while it is enabled, and passes its settings
// to data files through one field visitor for both reading and writing.
Vec3 Light::Direction() const {
    return glm::normalize(GetTransform().Forward());
}

void Light::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "color", color);
    Field(visitor, "intensity", intensity);
    Field(visitor, "ambientColor", ambientColor);
    Field(visitor, "groundColor", groundColor);
    // The enum travels as an integer and is checked before the cast, so a bad value throws with
    // `shadows` unchanged, though the fields before it are already read.
    auto mode = static_cast<std::int32_t>(shadows);
    Field(visitor, "shadows", mode);
    if (visitor.IsReading()) {
        if (mode < 0 || mode > 2)
            throw DataError("shadows", "expected 0 (none), 1 (hard) or 2 (soft), found " + std::to_string(mode));
        shadows = static_cast<LightShadows>(mode);
    }
    Field(visitor, "shadowStrength", shadowStrength);
    Field(visitor, "shadowDistance", shadowDistance);
}

void Light::OnEnable() {
    RenderWorld::Of(GetSceneObject().GetEngine()).Add(*this);
}

void Light::OnDisable() {
    // Looked up without assuming it exists; with no render world there is nothing to leave.
    if (auto* world = GetSceneObject().GetEngine().FindSubsystem<RenderWorld>())
        world->Remove(*this);
}

}  // namespace Norix
