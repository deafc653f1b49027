// An axis-aligned box in world or local units, for culling and picking.
#pragma once

#include "engine/core/MathTypes.h"

namespace Norix {

struct Bounds {
    Vec3 center{0.0f};
    Vec3 extents{0.0f};  // half the size along each axis

    static Bounds FromMinMax(const Vec3& min, const Vec3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    // The axis-aligned box around this box after `matrix` (rotation, scale, translation).
    Bounds Transformed(const Mat4& matrix) const;
};

}  // namespace Norix
