// The base of every collider: a shape on a scene object that takes part in trigger contacts while enabled.
// Semantics of enter, stay and exit: engine/physics/README.md.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/TransformObserver.h"
#include "engine/physics/WorldShape.h"

namespace Norix {

class PhysicsWorld;

class Collider : public Component, private TransformObserver {
public:
    // A trigger reports contacts with every other collider; two non-triggers never report.
    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool isTrigger);
    // Offset of the shape from the object's origin, in the object's local units.
    const Vec3& Center() const { return center_; }
    void SetCenter(const Vec3& center);

    // The shape in world units from the transform's position, rotation and lossy scale, as of now.
    WorldShape ComputeWorldShape() const;

    void VisitFields(FieldVisitor& visitor) override;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Builds the concrete shape from the world centre, the world rotation and the absolute lossy scale.
    virtual WorldShape BuildWorldShape(const Vec3& worldCenter, const Quat& rotation,
                                       const Vec3& scale) const = 0;
    // Tells the world that a property of the shape changed; it is picked up by the next sync.
    void MarkShapeChanged();

private:
    friend class PhysicsWorld;

    void OnTransformChanged(Transform& transform) override;

    bool isTrigger_ = false;
    Vec3 center_{0.0f};
    PhysicsWorld* world_ = nullptr;     // set while registered
    std::uint32_t proxy_ = UINT32_MAX;  // the world's slot while registered
};

}  // namespace Norix
