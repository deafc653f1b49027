// A box keeps its orientation; the lossy scale stretches it along its own axes.
#include "engine/physics/BoxCollider.h"

#include "engine/core/FieldVisitor.h"

namespace Norix {

void BoxCollider::SetSize(const Vec3& size) {
    size_ = size;
    MarkShapeChanged();
}

void BoxCollider::VisitFields(FieldVisitor& visitor) {
    Collider::VisitFields(visitor);
    Field(visitor, "size", size_);
}

WorldShape BoxCollider::BuildWorldShape(const Vec3& worldCenter, const Quat& rotation,
                                        const Vec3& scale) const {
    return WorldShape::Box(worldCenter, glm::mat3_cast(rotation), 0.5f * glm::abs(size_) * scale);
}

}  // namespace Norix
