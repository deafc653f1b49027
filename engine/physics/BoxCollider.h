// A box collider: `size` in the object's local units, centred on `center`.
#pragma once

#include "engine/physics/Collider.h"

namespace Norix {

class BoxCollider final : public Collider {
public:
    // Full edge lengths along the local axes (negative values count as their magnitude).
    const Vec3& Size() const { return size_; }
    void SetSize(const Vec3& size);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    WorldShape BuildWorldShape(const Vec3& worldCenter, const Quat& rotation,
                               const Vec3& scale) const override;

private:
    Vec3 size_{1.0f};
};

}  // namespace Norix
