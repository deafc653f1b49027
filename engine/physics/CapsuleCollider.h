// A capsule collider: a cylinder of `height` (end caps included) along a local axis, with hemispherical caps.
#pragma once

#include <cstdint>

#include "engine/physics/Collider.h"

namespace Norix {

enum class CapsuleDirection : std::int32_t { X = 0, Y = 1, Z = 2 };

class CapsuleCollider final : public Collider {
public:
    // Local units; the world radius is scaled by the larger of the two scale axes across the capsule.
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    // Full length from cap to cap in local units, scaled by the scale along the capsule's axis. A height
    // below twice the radius makes a sphere.
    float Height() const { return height_; }
    void SetHeight(float height);
    // The local axis the capsule runs along.
    CapsuleDirection Direction() const { return direction_; }
    void SetDirection(CapsuleDirection direction);

    // Reading a direction other than 0, 1 or 2 throws DataError naming the field.
    void VisitFields(FieldVisitor& visitor) override;

protected:
    WorldShape BuildWorldShape(const Vec3& worldCenter, const Quat& rotation,
                               const Vec3& scale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    CapsuleDirection direction_ = CapsuleDirection::Y;
};

}  // namespace Norix
