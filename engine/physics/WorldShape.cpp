// Construction and bounds of world shapes.
#include "engine/physics/WorldShape.h"

#include <cmath>

namespace Norix {

// Each factory starts from a default WorldShape and sets only the fields its type uses, so code
// must check `type` before reading `axes`, `halfSegment` or `radius`. Bounds does this to find the
// reach on each world axis, then spreads it evenly around `center`.
WorldShape WorldShape::Box(const Vec3& center, const glm::mat3& axes, const Vec3& halfExtents) {
    WorldShape shape;
    shape.type = ShapeType::Box;
    shape.center = center;
    shape.axes = axes;
    shape.halfExtents = halfExtents;
    return shape;
}

WorldShape WorldShape::Sphere(const Vec3& center, float radius) {
    WorldShape shape;
    shape.type = ShapeType::Sphere;
    shape.center = center;
    shape.radius = radius;
    return shape;
}

WorldShape WorldShape::Capsule(const Vec3& center, const Vec3& halfSegment, float radius) {
    WorldShape shape;
    shape.type = ShapeType::Capsule;
    shape.center = center;
    shape.halfSegment = halfSegment;
    shape.radius = radius;
    return shape;
}

Aabb WorldShape::Bounds() const {
    Vec3 extent;
    switch (type) {
        case ShapeType::Box:
            // The box's reach along world axis i is the sum of its half extents projected on that axis.
            for (int i = 0; i < 3; ++i) {
                // Absolute values pick the corner farthest along the axis. Half extents (2, 1, 1)
                // turned 45 degrees about z reach 0.707 * 2 + 0.707 * 1, about 2.12, along x.
                extent[i] = std::abs(axes[0][i]) * halfExtents.x + std::abs(axes[1][i]) * halfExtents.y +
                            std::abs(axes[2][i]) * halfExtents.z;
            }
            break;
        case ShapeType::Sphere: extent = Vec3(radius); break;
        case ShapeType::Capsule: extent = glm::abs(halfSegment) + Vec3(radius); break;
    }
    return {center - extent, center + extent};
}

}  // namespace Norix
