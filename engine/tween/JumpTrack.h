// Moves a transform to an end point in hops: the ground part (x, z and the start-to-end height) moves evenly
// while each hop rises to `jumpPower` above that line at its middle and falls back.
#pragma once

#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenTrack.h"

namespace Norix {

class JumpTrack final : public TweenTrack {
public:
    // `jumpPower` in world (or local) units; `numJumps` is at least 1.
    JumpTrack(Transform& target, bool local, const Vec3& end, float jumpPower, int numJumps);

    bool Capture() override;
    void Apply(float t, std::int64_t loop) override;
    bool IsTargetAlive() const override { return static_cast<bool>(target_); }

    // Height above the ground line at progress `t` of a path of `numJumps` hops of height `jumpPower`.
    static float HopHeight(float t, float jumpPower, int numJumps);

private:
    Ref<Transform> target_;
    bool local_;
    Vec3 end_;
    float jumpPower_;
    int numJumps_;
    Vec3 start_{0.0f};
};

}  // namespace Norix
