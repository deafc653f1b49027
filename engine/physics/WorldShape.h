// A collider's shape placed in the world: an oriented box, a sphere, or a capsule (a segment with a radius).
#pragma once

#include <cstdint>

#include "engine/core/MathTypes.h"
#include "engine/physics/Aabb.h"

namespace Norix {

enum class ShapeType : std::uint8_t { Box, Sphere, Capsule };

struct WorldShape {
    ShapeType type = ShapeType::Sphere;
    Vec3 center{0.0f};       // world centre; for a capsule the midpoint of its core segment
    glm::mat3 axes{1.0f};    // box: its unit axes as columns
    Vec3 halfExtents{0.0f};  // box: half its size along each of its axes
    Vec3 halfSegment{0.0f};  // capsule: from the centre to one end of the core segment
    float radius = 0.0f;     // sphere and capsule

    static WorldShape Box(const Vec3& center, const glm::mat3& axes, const Vec3& halfExtents);
    static WorldShape Sphere(const Vec3& center, float radius);
    // `halfSegment` is the vector from the centre to the centre of one end cap.
    static WorldShape Capsule(const Vec3& center, const Vec3& halfSegment, float radius);

    // The tight axis-aligned bounds.
    Aabb Bounds() const;
};

}  // namespace Norix
