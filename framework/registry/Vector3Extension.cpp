// Rotation by a unit quaternion and a component offset.
#include "framework/registry/Vector3Extension.h"

namespace General {

Norix::Vec3 Vector3Extension::Rotate(const Norix::Vec3& vector, const Norix::Quat& rotation) {
    return rotation * vector;
}

Norix::Vec3 Vector3Extension::AddX(const Norix::Vec3& vector, float value) {
    return Norix::Vec3(vector.x + value, vector.y, vector.z);
}

}  // namespace General
