// Small operations on 3D vectors.
#pragma once

#include "engine/core/MathTypes.h"

namespace General {

class Vector3Extension {
public:
    // The vector rotated by the rotation.
    static Norix::Vec3 Rotate(const Norix::Vec3& vector, const Norix::Quat& rotation);
    // The vector with `value` added to x.
    static Norix::Vec3 AddX(const Norix::Vec3& vector, float value);
};

}  // namespace General
