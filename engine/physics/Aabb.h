// An axis-aligned box in world units: the broadphase's bounds of a collider.
#pragma once

#include <algorithm>

#include "engine/core/MathTypes.h"

namespace Norix {

struct Aabb {
    Vec3 min{0.0f};
    Vec3 max{0.0f};

    // True when the boxes share at least one point (touching counts).
    bool Overlaps(const Aabb& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y &&
               min.z <= other.max.z && other.min.z <= max.z;
    }
    bool Contains(const Aabb& other) const {
        return min.x <= other.min.x && min.y <= other.min.y && min.z <= other.min.z && other.max.x <= max.x &&
               other.max.y <= max.y && other.max.z <= max.z;
    }
    Aabb Union(const Aabb& other) const { return {glm::min(min, other.min), glm::max(max, other.max)}; }
    Aabb Expanded(float margin) const { return {min - Vec3(margin), max + Vec3(margin)}; }
    // Half the surface area: the cost measure of the tree's insertion heuristic.
    float HalfArea() const {
        const Vec3 d = max - min;
        return d.x * d.y + d.y * d.z + d.z * d.x;
    }
};

}  // namespace Norix
