// Turns a transform (world or local rotation) towards Euler angles or towards a rotation.
#pragma once

#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/TweenTrack.h"

namespace Norix {

class RotationTrack final : public TweenTrack {
public:
    // Towards Euler angles in degrees (Z, then X, then Y), the way `mode` says.
    RotationTrack(Transform& target, bool local, const Vec3& endDegrees, RotateMode mode);
    // Towards `end` along the shorter arc.
    RotationTrack(Transform& target, bool local, const Quat& end);

    bool Capture() override;
    void Apply(float t, std::int64_t loop) override;
    bool IsTargetAlive() const override { return static_cast<bool>(target_); }

private:
    Quat Read() const;
    void Write(const Quat& rotation) const;

    Ref<Transform> target_;
    bool local_;
    bool euler_;
    RotateMode mode_ = RotateMode::Fast;
    Vec3 endDegrees_{0.0f};
    Quat end_{1.0f, 0.0f, 0.0f, 0.0f};
    // Captured at the start: Euler start and change, or start rotation and the turn (axis, degrees) to the
    // end.
    Vec3 startDegrees_{0.0f};
    Vec3 changeDegrees_{0.0f};
    Quat start_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 axis_{0.0f, 1.0f, 0.0f};
    float turnDegrees_ = 0.0f;
};

}  // namespace Norix
