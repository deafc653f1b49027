// Position, rotation and scale in a parent/child hierarchy. World axes: +X right, +Y up, +Z forward.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/TransformObserver.h"

namespace Norix {

class Transform final : public Component {
public:
    Transform() = default;

    Transform* Parent() const { return parent_; }
    // Re-parents (null: to the scene root). With `worldPositionStays` the world pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return children_.size(); }
    Transform& Child(std::size_t index) const { return *children_[index]; }
    const std::vector<Transform*>& Children() const { return children_; }
    int SiblingIndex() const;
    // A child by name among the direct children, or null.
    Transform* Find(const std::string& name) const;

    const Vec3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& position);
    const Quat& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& rotation);
    const Vec3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vec3& scale);
    void SetLocalPositionAndRotation(const Vec3& position, const Quat& rotation);

    Vec3 Position() const;
    void SetPosition(const Vec3& position);
    Quat Rotation() const;
    void SetRotation(const Quat& rotation);
    void SetPositionAndRotation(const Vec3& position, const Quat& rotation);
    // The world scale, ignoring skew.
    Vec3 LossyScale() const;

    // Euler angles in degrees (applied Z, then X, then Y).
    Vec3 EulerAngles() const;
    void SetEulerAngles(const Vec3& degrees);
    Vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vec3& degrees);

    Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
    Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }

    void Translate(const Vec3& worldOffset) { SetPosition(Position() + worldOffset); }
    // Rotates by Euler degrees about the object's own axes.
    void Rotate(const Vec3& degrees);
    // Turns the forward axis towards `target`, keeping `up` as close to up as possible.
    void LookAt(const Vec3& target, const Vec3& up = Vec3(0, 1, 0));

    // Observers hear of a change to the world pose (its own or a parent's) on the first change after the
    // world matrix was last computed (LocalToWorld, Position, TransformPoint...), so an observer that caches
    // the pose computes it after each notice. Not owned; remove an observer before it dies.
    void AddObserver(TransformObserver* observer) { observers_.push_back(observer); }
    void RemoveObserver(TransformObserver* observer);

    const Mat4& LocalToWorld() const;
    Mat4 WorldToLocal() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(Rotation()) * world; }

private:
    friend class SceneObject;

    void MarkDirty();
    void RemoveChild(Transform* child);

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::vector<TransformObserver*> observers_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    mutable Mat4 localToWorld_{1.0f};
    mutable bool dirty_ = true;
};

}  // namespace Norix
