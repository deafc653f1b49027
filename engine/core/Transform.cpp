// World matrices are cached and recomputed lazily; a local change marks the whole subtree dirty.
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace Norix {

// Stores a pose relative to the parent and derives the world pose from it. Setters write the local
// fields and then call MarkDirty, which flags the subtree and notifies observers; LocalToWorld
// rebuilds a flagged matrix when it is next read. World setters first convert their value into the
// parent's space. Rotation and LossyScale are not cached and walk up the parents on each call.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    for (Transform* p = parent; p; p = p->parent_) {
        if (p == this) return;  // would make a cycle
    }
    // The world pose has to be read before parent_ changes, as it is derived through the old
    // parent. Reading it also cleans this transform, so the MarkDirty below does not return early.
    const Vec3 worldPosition = Position();
    const Quat worldRotation = Rotation();
    const Vec3 worldScale = LossyScale();
    if (parent_) parent_->RemoveChild(this);
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        // Joining a parent in another scene moves the whole subtree there; detaching leaves the
        // scene as it is.
        if (&parent_->GetSceneObject().GetScene() != &GetSceneObject().GetScene())
            GetSceneObject().SetScene(parent_->GetSceneObject().GetScene());
    }
    if (worldPositionStays) {
        if (parent_) {
            // Under an unrotated parent at x 10 with scale 2, world x 14 becomes local x 2.
            localPosition_ = parent_->InverseTransformPoint(worldPosition);
            localRotation_ = glm::normalize(glm::inverse(parent_->Rotation()) * worldRotation);
            const Vec3 parentScale = parent_->LossyScale();
            // Undoes LossyScale axis by axis: world scale 6 under a parent scale of 3 gives 2. An
            // axis on which the parent's scale is 0 gets 0 instead of a division by zero.
            localScale_ = Vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                               parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                               parentScale.z != 0 ? worldScale.z / parentScale.z : 0);
        } else {
            localPosition_ = worldPosition;
            localRotation_ = worldRotation;
            localScale_ = worldScale;
        }
    }
    MarkDirty();
    // Done last, so that activation callbacks see the new parent and pose.
    GetSceneObject().UpdateActiveInHierarchy(parent_ ? parent_->GetSceneObject().ActiveInHierarchy() : true);
}

int Transform::SiblingIndex() const {
    // A root has no sibling list here, so its index is 0.
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

Transform* Transform::Find(const std::string& name) const {
    // Looks at direct children only and returns the first match.
    for (Transform* child : children_) {
        if (child->GetSceneObject().Name() == name) return child;
    }
    return nullptr;
}

// Changes only the list; the caller must update the child's parent_.
void Transform::RemoveChild(Transform* child) { std::erase(children_, child); }

void Transform::SetLocalPosition(const Vec3& position) {
    localPosition_ = position;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quat& rotation) {
    localRotation_ = rotation;
    MarkDirty();
}

void Transform::SetLocalScale(const Vec3& scale) {
    localScale_ = scale;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const Vec3& position, const Quat& rotation) {
    localPosition_ = position;
    localRotation_ = rotation;
    MarkDirty();
}

// The fourth column of the matrix holds the translation.
Vec3 Transform::Position() const { return Vec3(LocalToWorld()[3]); }

void Transform::SetPosition(const Vec3& position) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
    MarkDirty();
}

Quat Transform::Rotation() const {
    return parent_ ? glm::normalize(parent_->Rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const Quat& rotation) {
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * rotation) : rotation;
    MarkDirty();
}

void Transform::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
    SetPosition(position);
    // The order of the two calls does not affect the pose, as each converts through the parent
    // alone. The second MarkDirty returns early unless the matrix was read in between.
    SetRotation(rotation);
}

// Multiplied axis by axis, so the skew that a rotated child gets under an uneven parent scale is
// not represented.
Vec3 Transform::LossyScale() const { return parent_ ? parent_->LossyScale() * localScale_ : localScale_; }

Vec3 Transform::EulerAngles() const { return EulerFromQuat(Rotation()); }
void Transform::SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
Vec3 Transform::LocalEulerAngles() const { return EulerFromQuat(localRotation_); }
void Transform::SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

// Multiplying on the right turns about the transform's own axes; normalizing stops rounding errors
// from building up over many calls.
void Transform::Rotate(const Vec3& degrees) { SetLocalRotation(glm::normalize(localRotation_ * QuatFromEuler(degrees))); }

void Transform::LookAt(const Vec3& target, const Vec3& up) {
    const Vec3 direction = target - Position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation is kept.
    if (SqrMagnitude(direction) < 1e-12f) return;
    SetRotation(LookRotation(direction, up));
}

const Mat4& Transform::LocalToWorld() const {
    if (dirty_) {
        // Read from right to left: a point is scaled, then rotated, then moved.
        Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                     glm::scale(Mat4(1.0f), localScale_);
        // The recursion cleans the parents before this transform, which is what MarkDirty's early
        // return relies on.
        localToWorld_ = parent_ ? parent_->LocalToWorld() * local : local;
        dirty_ = false;
    }
    return localToWorld_;
}

// Inverted anew at each call, so keep the result when converting many points.
Mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(LocalToWorld() * Vec4(local, 1.0f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& world) const { return Vec3(WorldToLocal() * Vec4(world, 1.0f)); }

void Transform::RemoveObserver(TransformObserver* observer) {
    const auto it = std::find(observers_.begin(), observers_.end(), observer);
    // Removes one registration; an observer that is not listed is ignored.
    if (it != observers_.end()) observers_.erase(it);
}

void Transform::MarkDirty() {
    // A dirty transform always has dirty descendants: cleaning a child cleans its parents first. So a clean
    // transform reached here is one whose observers have read its pose since their last notice.
    if (dirty_) return;
    // Set before the notices, so an observer that reads the pose gets a rebuilt matrix. Three
    // changes with no read in between give one notice.
    dirty_ = true;
    for (TransformObserver* observer : observers_) observer->OnTransformChanged(*this);
    for (Transform* child : children_) child->MarkDirty();
}

}  // namespace Norix
