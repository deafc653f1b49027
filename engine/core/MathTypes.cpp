// Euler angles follow the Z, X, Y order: R = Ry * Rx * Rz.
#include "engine/core/MathTypes.h"

#include <algorithm>
#include <cmath>

namespace Norix {

// Blends, converts and steps colours, vectors and rotations. Angles are degrees at the interface
// and radians inside the GLM calls. Lerp, Slerp and InverseLerp clamp through Clamp01, and
// RotateTowards turns its degree limit into a fraction for Slerp by way of Angle.
Color Lerp(const Color& a, const Color& b, float t) {
    t = Clamp01(t);
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Quat QuatFromEuler(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, Vec3(0, 1, 0)) * glm::angleAxis(r.x, Vec3(1, 0, 0)) *
           glm::angleAxis(r.z, Vec3(0, 0, 1));
}

namespace {
// Maps into 0 up to 360: fmod keeps the sign, so -90 becomes 270. Values within rounding of a full
// turn read as 0.
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    if (wrapped >= 359.9999f) wrapped = 0.0f;
    return wrapped;
}
}  // namespace

Vec3 EulerFromQuat(const Quat& rotation) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // GLM indexes column first, so this is row 1 of column 2, which holds -sin(x). Rounding can
    // pass 1, where asin gives NaN.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    const float x = std::asin(sinX);
    float y, z;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x near 90 or -90, y and z turn about the same axis, so y takes the whole turn: (90,
        // 30, 10) comes back as (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return Vec3(WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z)));
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    if (SqrMagnitude(forward) < 1e-12f) return Quat(1, 0, 0, 0);
    const Vec3 f = glm::normalize(forward);
    Vec3 r = glm::cross(up, f);
    if (SqrMagnitude(r) < 1e-12f) {
        // Forward parallel to up: any right axis perpendicular to forward will do.
        r = glm::cross(std::abs(f.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 0, 1), f);
    }
    r = glm::normalize(r);
    // Recomputed from two perpendicular unit vectors, so the matrix is a pure rotation even when
    // `up` was slanted.
    const Vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Quat AngleAxis(float degrees, const Vec3& axis) { return glm::angleAxis(glm::radians(degrees), glm::normalize(axis)); }

float Angle(const Quat& a, const Quat& b) {
    // A quaternion and its negative are the same rotation, hence abs; the cap keeps acos in range.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
    t = Clamp01(t);
    Quat target = b;
    if (glm::dot(a, b) < 0.0f) target = -b;
    return glm::normalize(glm::slerp(a, target, t));
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    const float angle = Angle(from, to);
    // Also avoids dividing by zero below. With 90 degrees to go and a limit of 30, t is 1/3.
    if (angle <= 1e-6f) return to;
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
    const Vec3 delta = target - current;
    const float distance = glm::length(delta);
    if (distance <= maxDistance || distance == 0.0f) return target;
    return current + delta / distance * maxDistance;
}

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// Also works with a above b: (20, 10, 15) gives 0.5. Equal ends give 0.
float InverseLerp(float a, float b, float value) { return a != b ? Clamp01((value - a) / (b - a)) : 0.0f; }

float SqrMagnitude(const Vec3& v) { return glm::dot(v, v); }

}  // namespace Norix
