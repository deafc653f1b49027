// Closed-form overlap tests: distances between points, segments and boxes against summed radii, and the
// separating-axis theorem for two boxes.
#include "engine/physics/ShapeOverlap.h"

#include <algorithm>
#include <cmath>

namespace Norix::ShapeOverlap {

namespace {

// Rotates a world vector into the frame of `axes` (orthonormal columns).
Vec3 ToLocal(const glm::mat3& axes, const Vec3& v) {
    return Vec3(glm::dot(axes[0], v), glm::dot(axes[1], v), glm::dot(axes[2], v));
}

Vec3 SegmentStart(const WorldShape& capsule) { return capsule.center - capsule.halfSegment; }
Vec3 SegmentEnd(const WorldShape& capsule) { return capsule.center + capsule.halfSegment; }

bool WithinRadius(float distanceSq, float radius) { return distanceSq <= radius * radius; }

// Squared distance from a box-local point to the box.
float PointBoxDistanceSq(const Vec3& local, const Vec3& halfExtents) {
    const Vec3 outside = local - glm::clamp(local, -halfExtents, halfExtents);
    return glm::dot(outside, outside);
}

}  // namespace

float PointSegmentDistanceSq(const Vec3& point, const Vec3& a, const Vec3& b) {
    const Vec3 ab = b - a;
    const float lengthSq = glm::dot(ab, ab);
    const float t = lengthSq > 0.0f ? std::clamp(glm::dot(point - a, ab) / lengthSq, 0.0f, 1.0f) : 0.0f;
    const Vec3 offset = point - (a + ab * t);
    return glm::dot(offset, offset);
}

float SegmentSegmentDistanceSq(const Vec3& p0, const Vec3& p1, const Vec3& q0, const Vec3& q1) {
    // Minimise |p0 + s*d1 - (q0 + t*d2)|^2 over s, t in [0, 1].
    const Vec3 d1 = p1 - p0;
    const Vec3 d2 = q1 - q0;
    const Vec3 r = p0 - q0;
    const float a = glm::dot(d1, d1);
    const float e = glm::dot(d2, d2);
    const float f = glm::dot(d2, r);
    constexpr float kTiny = 1e-12f;
    float s = 0.0f;
    float t = 0.0f;
    if (a <= kTiny && e <= kTiny) {
        // Both are points.
    } else if (a <= kTiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denominator = a * e - b * b;  // zero when parallel: any s will do, take 0
            s = denominator > kTiny * a * e ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    const Vec3 offset = (p0 + d1 * s) - (q0 + d2 * t);
    return glm::dot(offset, offset);
}

float SegmentBoxDistanceSq(const Vec3& p0, const Vec3& p1, const Vec3& halfExtents) {
    // The squared distance along the segment is convex and piecewise quadratic: its pieces change where the
    // segment crosses a face plane of the box. Minimise each piece in closed form.
    const Vec3 d = p1 - p0;
    float cuts[8];
    int count = 0;
    cuts[count++] = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        if (d[axis] == 0.0f) continue;
        for (const float plane : {-halfExtents[axis], halfExtents[axis]}) {
            const float t = (plane - p0[axis]) / d[axis];
            if (t <= 0.0f || t >= 1.0f) continue;
            int at = count++;  // insertion keeps the cuts sorted
            for (; cuts[at - 1] > t; --at) cuts[at] = cuts[at - 1];
            cuts[at] = t;
        }
    }
    cuts[count++] = 1.0f;
    float best = PointBoxDistanceSq(p0, halfExtents);
    for (int i = 0; i + 1 < count && best > 0.0f; ++i) {
        const float t0 = cuts[i];
        const float t1 = cuts[i + 1];
        const Vec3 middle = p0 + d * (0.5f * (t0 + t1));
        // Within the piece each axis is either inside its slab or clamped to one face.
        bool clamped = false;
        float curvature = 0.0f;  // sum of d_i^2 over clamped axes
        float slope = 0.0f;      // sum of (p_i - face_i) * d_i over clamped axes
        for (int axis = 0; axis < 3; ++axis) {
            float face;
            if (middle[axis] > halfExtents[axis]) {
                face = halfExtents[axis];
            } else if (middle[axis] < -halfExtents[axis]) {
                face = -halfExtents[axis];
            } else {
                continue;
            }
            clamped = true;
            curvature += d[axis] * d[axis];
            slope += (p0[axis] - face) * d[axis];
        }
        if (!clamped) return 0.0f;  // the piece runs inside the box
        const float t = curvature > 0.0f ? std::clamp(-slope / curvature, t0, t1) : 0.5f * (t0 + t1);
        best = std::min(best, PointBoxDistanceSq(p0 + d * t, halfExtents));
    }
    return std::min(best, PointBoxDistanceSq(p1, halfExtents));
}

bool SphereSphere(const WorldShape& a, const WorldShape& b) {
    const Vec3 offset = a.center - b.center;
    return WithinRadius(glm::dot(offset, offset), a.radius + b.radius);
}

bool SphereCapsule(const WorldShape& sphere, const WorldShape& capsule) {
    return WithinRadius(PointSegmentDistanceSq(sphere.center, SegmentStart(capsule), SegmentEnd(capsule)),
                        sphere.radius + capsule.radius);
}

bool SphereBox(const WorldShape& sphere, const WorldShape& box) {
    const Vec3 local = ToLocal(box.axes, sphere.center - box.center);
    return WithinRadius(PointBoxDistanceSq(local, box.halfExtents), sphere.radius);
}

bool CapsuleCapsule(const WorldShape& a, const WorldShape& b) {
    return WithinRadius(
        SegmentSegmentDistanceSq(SegmentStart(a), SegmentEnd(a), SegmentStart(b), SegmentEnd(b)),
        a.radius + b.radius);
}

bool CapsuleBox(const WorldShape& capsule, const WorldShape& box) {
    const Vec3 start = ToLocal(box.axes, SegmentStart(capsule) - box.center);
    const Vec3 end = ToLocal(box.axes, SegmentEnd(capsule) - box.center);
    return WithinRadius(SegmentBoxDistanceSq(start, end, box.halfExtents), capsule.radius);
}

bool BoxBox(const WorldShape& a, const WorldShape& b) {
    // R expresses b's axes in a's frame; the epsilon keeps near-parallel edge pairs from producing a
    // degenerate cross-product axis that would wrongly separate.
    constexpr float kParallelEpsilon = 1e-6f;
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::abs(r[i][j]) + kParallelEpsilon;
        }
    }
    const Vec3 t = ToLocal(a.axes, b.center - a.center);
    const Vec3& ea = a.halfExtents;
    const Vec3& eb = b.halfExtents;

    for (int i = 0; i < 3; ++i) {  // a's face normals
        const float rb = eb.x * absR[i][0] + eb.y * absR[i][1] + eb.z * absR[i][2];
        if (std::abs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {  // b's face normals
        const float ra = ea.x * absR[0][j] + ea.y * absR[1][j] + ea.z * absR[2][j];
        const float distance = t.x * r[0][j] + t.y * r[1][j] + t.z * r[2][j];
        if (std::abs(distance) > ra + eb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {  // edge-edge axes a_i x b_j
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            const float distance = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::abs(distance) > ra + rb) return false;
        }
    }
    return true;
}

bool Test(const WorldShape& a, const WorldShape& b) {
    switch (a.type) {
        case ShapeType::Sphere:
            switch (b.type) {
                case ShapeType::Sphere: return SphereSphere(a, b);
                case ShapeType::Capsule: return SphereCapsule(a, b);
                case ShapeType::Box: return SphereBox(a, b);
            }
            break;
        case ShapeType::Capsule:
            switch (b.type) {
                case ShapeType::Sphere: return SphereCapsule(b, a);
                case ShapeType::Capsule: return CapsuleCapsule(a, b);
                case ShapeType::Box: return CapsuleBox(a, b);
            }
            break;
        case ShapeType::Box:
            switch (b.type) {
                case ShapeType::Sphere: return SphereBox(b, a);
                case ShapeType::Capsule: return CapsuleBox(b, a);
                case ShapeType::Box: return BoxBox(a, b);
            }
            break;
    }
    return false;
}

}  // namespace Norix::ShapeOverlap
