// Exact overlap tests between world shapes. Shapes are closed: shapes that only touch overlap.
#pragma once

#include "engine/physics/WorldShape.h"

namespace Norix::ShapeOverlap {

// Dispatches on the two shape types.
bool Test(const WorldShape& a, const WorldShape& b);

bool SphereSphere(const WorldShape& a, const WorldShape& b);
bool SphereCapsule(const WorldShape& sphere, const WorldShape& capsule);
bool SphereBox(const WorldShape& sphere, const WorldShape& box);
bool CapsuleCapsule(const WorldShape& a, const WorldShape& b);
bool CapsuleBox(const WorldShape& capsule, const WorldShape& box);
// Separating-axis test over the 15 candidate axes of two oriented boxes.
bool BoxBox(const WorldShape& a, const WorldShape& b);

// Squared distance from `point` to the segment from `a` to `b`.
float PointSegmentDistanceSq(const Vec3& point, const Vec3& a, const Vec3& b);
// Squared distance between the segments p0-p1 and q0-q1.
float SegmentSegmentDistanceSq(const Vec3& p0, const Vec3& p1, const Vec3& q0, const Vec3& q1);
// Squared distance between the segment p0-p1 and the box [-halfExtents, halfExtents] (box-local coordinates).
float SegmentBoxDistanceSq(const Vec3& p0, const Vec3& p1, const Vec3& halfExtents);

}  // namespace Norix::ShapeOverlap
