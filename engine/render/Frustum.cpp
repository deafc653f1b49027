// Planes by the row-combination method on the view-projection matrix.
#include "engine/render/Frustum.h"

namespace Norix {

Frustum::Frustum(const Mat4& viewProjection) {
    const Mat4 m = glm::transpose(viewProjection);  // rows as columns
    planes_ = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (Vec4& plane : planes_)
        plane /= glm::length(Vec3(plane));
}

bool Frustum::Intersects(const Bounds& bounds) const {
    for (const Vec4& plane : planes_) {
        const Vec3 normal(plane);
        const float radius = glm::dot(glm::abs(normal), bounds.extents);
        if (glm::dot(normal, bounds.center) + plane.w < -radius)
            return false;
    }
    return true;
}

}  // namespace Norix
