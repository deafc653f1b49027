// Each hop is a parabola 4u(1-u) over the hop's own progress u, so it peaks exactly at its middle.
#include "engine/tween/JumpTrack.h"

#include <algorithm>
#include <cmath>

namespace Norix {

// Moves a transform along a straight line and adds a hop's height to y. Capture must run before
// Apply, since it stores the start that Apply measures from. Both use local or world space as
// `local_` says.
JumpTrack::JumpTrack(Transform& target, bool local, const Vec3& end, float jumpPower, int numJumps)
    : target_(&target), local_(local), end_(end), jumpPower_(jumpPower), numJumps_(std::max(1, numJumps)) {}

bool JumpTrack::Capture() {
    if (!target_)
        return false;
    start_ = local_ ? target_->LocalPosition() : target_->Position();
    return true;
}

void JumpTrack::Apply(float t, std::int64_t loop) {
    Vec3 position = end_;
    // The first loop ends on `end_` exactly, without rounding. Later loops carry on past it: loop
    // 1 at t = 0.5 is 1.5 times the way.
    if (t != 1.0f || loop != 0) {
        position = start_ + (end_ - start_) * (static_cast<float>(loop) + t);
        position.y += HopHeight(t, jumpPower_, numJumps_);
    }
    if (local_) {
        target_->SetLocalPosition(position);
    } else {
        target_->SetPosition(position);
    }
}

float JumpTrack::HopHeight(float t, float jumpPower, int numJumps) {
    const float hops = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(std::max(1, numJumps));
    // Two hops at t = 0.25 give u = 0.5, the peak; at t = 1, u wraps to 0 and the height is 0.
    const float u = hops - std::floor(hops);
    return jumpPower * 4.0f * u * (1.0f - u);
}

}  // namespace Norix
