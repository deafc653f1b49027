// A sphere stays a sphere under non-uniform scale: the largest scale axis sets its radius.
#include "engine/physics/SphereCollider.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"

namespace Norix {

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    MarkShapeChanged();
}

void SphereCollider::VisitFields(FieldVisitor& visitor) {
    Collider::VisitFields(visitor);
    Field(visitor, "radius", radius_);
}

WorldShape SphereCollider::BuildWorldShape(const Vec3& worldCenter, const Quat& /*rotation*/,
                                           const Vec3& scale) const {
    return WorldShape::Sphere(worldCenter, std::abs(radius_) * glm::max(scale.x, glm::max(scale.y, scale.z)));
}

}  // namespace Norix
