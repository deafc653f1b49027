// The capsule's core segment runs along its axis, shortened at both ends by the radius.
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/scene/DataError.h"

namespace Norix {

// Turns a radius, a height and an axis into a world-space capsule. The setters store values as
// given and report the change to the base class; the shape is built when BuildWorldShape is next
// called. Signs are dropped there, so the getters still return what was set.
void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    MarkShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    MarkShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
    direction_ = direction;
    MarkShapeChanged();
}

void CapsuleCollider::VisitFields(FieldVisitor& visitor) {
    Collider::VisitFields(visitor);
    Field(visitor, "radius", radius_);
    Field(visitor, "height", height_);
    Field(visitor, "direction", direction_);
    const auto axis = static_cast<std::int32_t>(direction_);
    if (visitor.IsReading() && (axis < 0 || axis > 2)) {
        // Restores a valid axis before throwing, since BuildWorldShape uses the value as a vector
        // index.
        direction_ = CapsuleDirection::Y;
        throw DataError("direction", "must be 0 (X), 1 (Y) or 2 (Z), found " + std::to_string(axis));
    }
}

WorldShape CapsuleCollider::BuildWorldShape(const Vec3& worldCenter, const Quat& rotation,
                                            const Vec3& scale) const {
    const int axis = static_cast<int>(direction_);
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float radius = std::abs(radius_) * across;
    const float halfHeight = 0.5f * std::abs(height_) * scale[axis];
    Vec3 localAxis(0.0f);
    localAxis[axis] = 1.0f;
    // Radius 0.5 and height 2 at scale 1 give a half segment of 0.5. At scale 3 across, the radius
    // of 1.5 exceeds the half height of 1, and the clamp leaves a sphere.
    const Vec3 halfSegment = (rotation * localAxis) * std::max(0.0f, halfHeight - radius);
    return WorldShape::Capsule(worldCenter, halfSegment, radius);
}

}  // namespace Norix
