// The engine's maths vocabulary over GLM: vectors, quaternions, matrices and a few game-engine helpers.
#pragma once

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace Norix {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Linear RGBA colour, components 0 to 1.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    bool operator==(const Color&) const = default;
};

Color Lerp(const Color& a, const Color& b, float t);

// Rotation from Euler angles in degrees, applied Z, then X, then Y.
Quat QuatFromEuler(const Vec3& degrees);
Vec3 EulerFromQuat(const Quat& rotation);
// Rotation whose forward (+Z) is `forward` and whose up is as close to `up` as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
// Rotation by `degrees` about `axis`.
Quat AngleAxis(float degrees, const Vec3& axis);
// Turns `from` towards `to` by at most `maxDegrees`.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
// Angle in degrees between two rotations.
float Angle(const Quat& a, const Quat& b);
// Spherical interpolation along the shortest path, t clamped to [0, 1].
Quat Slerp(const Quat& a, const Quat& b, float t);

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance);
float Clamp01(float value);
float InverseLerp(float a, float b, float value);
float SqrMagnitude(const Vec3& v);

}  // namespace Norix
