// Registration with the engine's physics world follows the component's enable callbacks; while registered the
// collider watches its transform and tells the world when it moves.
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace Norix {

void Collider::SetTrigger(bool isTrigger) {
    if (isTrigger_ == isTrigger) return;
    isTrigger_ = isTrigger;
    MarkShapeChanged();
}

void Collider::SetCenter(const Vec3& center) {
    center_ = center;
    MarkShapeChanged();
}

WorldShape Collider::ComputeWorldShape() const {
    const Transform& transform = GetTransform();
    return BuildWorldShape(transform.TransformPoint(center_), transform.Rotation(),
                           glm::abs(transform.LossyScale()));
}

void Collider::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "isTrigger", isTrigger_);
    Field(visitor, "center", center_);
    if (visitor.IsReading()) MarkShapeChanged();
}

void Collider::OnEnable() {
    if (world_) return;
    GetSceneObject().GetEngine().GetSubsystem<PhysicsWorld>().Register(*this);
    GetTransform().AddObserver(this);
}

void Collider::OnDisable() {
    if (!world_) return;
    GetTransform().RemoveObserver(this);
    world_->Unregister(*this);
}

void Collider::OnTransformChanged(Transform& /*transform*/) {
    if (world_) world_->MarkMoved(*this);
}

void Collider::MarkShapeChanged() {
    if (world_) world_->MarkShapeChanged(*this);
}

}  // namespace Norix
