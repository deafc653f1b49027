// Field names of the collision module in data files.
#include "engine/particles/ParticleCollisionModule.h"

#include <algorithm>

namespace Norix {

// Exposes the collision settings to a visitor under fixed keys and keeps the transform planes free
// of duplicates.
void ParticleCollisionModule::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "enabled", enabled);
    Field(visitor, "planes", planes);
    Field(visitor, "worldPlanes", worldPlanes);
    Field(visitor, "dampen", dampen);
    Field(visitor, "bounce", bounce);
    Field(visitor, "lifetimeLoss", lifetimeLoss);
    Field(visitor, "radiusScale", radiusScale);
}

void ParticleCollisionModule::AddPlane(Transform& plane) {
    // Compares addresses of the referenced transforms, not their poses, so two transforms lying in
    // the same plane are both listed.
    const bool listed = std::any_of(planes.begin(), planes.end(),
                                    [&plane](const Ref<Transform>& ref) { return ref.Get() == &plane; });
    if (!listed)
        planes.emplace_back(&plane);
}

}  // namespace Norix
