// Euler targets interpolate the angles (so a tween can turn more than half a turn); rotation targets turn
// about one fixed axis by the shorter way.
#include "engine/tween/RotationTrack.h"

#include <cmath>

namespace Norix {

namespace {

// Angles within this of a half turn count as exactly half a turn, which always goes the positive way.
constexpr float kHalfTurnTolerance = 1e-3f;

float ShorterWay(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped > 180.0f + kHalfTurnTolerance)
        wrapped -= 360.0f;
    if (wrapped < -180.0f + kHalfTurnTolerance)
        wrapped += 360.0f;
    return wrapped;
}

}  // namespace

RotationTrack::RotationTrack(Transform& target, bool local, const Vec3& endDegrees, RotateMode mode)
    : target_(&target), local_(local), euler_(true), mode_(mode), endDegrees_(endDegrees) {}

RotationTrack::RotationTrack(Transform& target, bool local, const Quat& end)
    : target_(&target), local_(local), euler_(false), end_(glm::normalize(end)) {}

bool RotationTrack::Capture() {
    if (!target_)
        return false;
    start_ = Read();
    if (euler_) {
        startDegrees_ = EulerFromQuat(start_);
        changeDegrees_ = endDegrees_ - startDegrees_;
        if (mode_ == RotateMode::Fast) {
            changeDegrees_ = Vec3(ShorterWay(changeDegrees_.x), ShorterWay(changeDegrees_.y),
                                  ShorterWay(changeDegrees_.z));
        }
        return true;
    }
    Quat turn = glm::normalize(end_ * glm::inverse(start_));
    if (turn.w < 0.0f)
        turn = -turn;
    const float sinHalf = std::sqrt(turn.x * turn.x + turn.y * turn.y + turn.z * turn.z);
    turnDegrees_ = glm::degrees(2.0f * std::atan2(sinHalf, turn.w));
    axis_ = sinHalf > 1e-7f ? Vec3(turn.x, turn.y, turn.z) / sinHalf : Vec3(0.0f, 1.0f, 0.0f);
    return true;
}

void RotationTrack::Apply(float t, std::int64_t loop) {
    const float progress = static_cast<float>(loop) + t;
    if (t == 1.0f && loop == 0) {
        Write(euler_ ? QuatFromEuler(endDegrees_) : end_);
    } else if (euler_) {
        Write(QuatFromEuler(startDegrees_ + changeDegrees_ * progress));
    } else {
        Write(glm::normalize(AngleAxis(turnDegrees_ * progress, axis_) * start_));
    }
}

Quat RotationTrack::Read() const {
    return local_ ? target_->LocalRotation() : target_->Rotation();
}

void RotationTrack::Write(const Quat& rotation) const {
    if (local_) {
        target_->SetLocalRotation(rotation);
    } else {
        target_->SetRotation(rotation);
    }
}

}  // namespace Norix
