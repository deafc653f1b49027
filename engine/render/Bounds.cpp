// The transformed box by the absolute-matrix rule (exact for boxes, no corner loop).
#include "engine/render/Bounds.h"

#include <cmath>

namespace Norix {

Bounds Bounds::Transformed(const Mat4& matrix) const {
    const Vec3 newCenter = Vec3(matrix * Vec4(center, 1.0f));
    Vec3 newExtents(0.0f);
    for (int column = 0; column < 3; ++column) {
        const Vec3 axis(matrix[column]);
        newExtents += glm::abs(axis) * extents[column];
    }
    return {newCenter, newExtents};
}

}  // namespace Norix
