// The six planes of a camera's view volume, for culling boxes that cannot be seen.
#pragma once

#include <array>

#include "engine/core/MathTypes.h"
#include "engine/render/Bounds.h"

namespace Norix {

class Frustum {
public:
    // Planes of the clip volume of `viewProjection` (clip z from -w to w).
    explicit Frustum(const Mat4& viewProjection);

    // False only when the box lies wholly outside one plane (a conservative test: it may keep boxes near
    // the corners of the volume).
    bool Intersects(const Bounds& bounds) const;

private:
    std::array<Vec4, 6> planes_;  // (normal, distance); inside when dot(normal, p) + distance >= 0
};

}  // namespace Norix
