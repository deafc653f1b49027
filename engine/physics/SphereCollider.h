// A sphere collider of `radius` local units around `center`.
#pragma once

#include "engine/physics/Collider.h"

namespace Norix {

class SphereCollider final : public Collider {
public:
    // Local units; the world radius is scaled by the largest axis of the lossy scale.
    float Radius() const { return radius_; }
    void SetRadius(float radius);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    WorldShape BuildWorldShape(const Vec3& worldCenter, const Quat& rotation,
                               const Vec3& scale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace Norix
