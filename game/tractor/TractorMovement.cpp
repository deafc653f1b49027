// One frame of driving and turning; the tuning is read at every call, so an upgrade acts on the next frame.
#include "game/tractor/TractorMovement.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/tractor/TractorConfigurator.h"

namespace Tractor {

namespace {
constexpr float kTurnPace = 45.0f;
}

TractorMovement::TractorMovement(Norix::Transform& transform,
                                 std::shared_ptr<const TractorConfigurator> configurator)
    : transform(transform), configurator(std::move(configurator)) {}

void TractorMovement::Move(const Norix::Vec2& direction) {
    const float step = Norix::Time::DeltaTime() * configurator->Data().speed;
    transform.SetPosition(transform.Position() + Norix::Vec3(direction.x, 0.0f, direction.y) * step);
}

void TractorMovement::SmoothLookAt(const Norix::Vec2& direction) {
    const Norix::Quat target =
        Norix::LookRotation(Norix::Vec3(direction.x, 0.0f, direction.y), transform.Up());
    const float share = configurator->Data().rotationSpeed * Norix::Time::DeltaTime() * kTurnPace;
    transform.SetRotation(Nlerp(transform.Rotation(), target, share));
}

Norix::Quat TractorMovement::Nlerp(const Norix::Quat& from, const Norix::Quat& to, float t) {
    t = t > 0.0f ? std::min(t, 1.0f) : 0.0f;  // NaN counts as 0
    const Norix::Quat end = glm::dot(from, to) < 0.0f ? -to : to;
    return glm::normalize(from * (1.0f - t) + end * t);
}

}  // namespace Tractor
