// The easing is per frame and ignores the frame time: a fixed share of the remaining way every frame.
#include "game/state/CameraBase.h"

#include <algorithm>

#include "framework/registry/NorixObjectExtension.h"

namespace Tractor {

namespace {

// Linear interpolation of unit quaternions along the shorter arc, not clamped (t above 1 goes past `to`),
// normalised. A result too short to normalise keeps `to`.
Norix::Quat LerpUnclamped(const Norix::Quat& from, const Norix::Quat& to, float t) {
    const Norix::Quat target = glm::dot(from, to) < 0.0f ? -to : to;
    const Norix::Quat mixed = from + (target - from) * t;
    const float length = glm::length(mixed);
    return length > 1e-6f ? mixed / length : to;
}

}  // namespace

Norix::Transform& CameraBase::CacheTransform() {
    if (!cacheTransform)
        cacheTransform = &GetTransform();
    return *cacheTransform;
}

void CameraBase::HandleGameStateChanged(GameState gameState) {
    switch (gameState) {
        case GameState::Game: {
            currentCameraPreferences = ConfigPreferences(&CameraConfig::defaultCameraPreferences);
            if (Norix::Transform* target = currentFollowTarget.Get()) {
                CacheTransform().SetPositionAndRotation(target->Position() + currentCameraPreferences.offset,
                                                        currentCameraPreferences.rotation);
            }
            break;
        }
        case GameState::Repair:
            currentCameraPreferences = ConfigPreferences(&CameraConfig::repairCameraPreferences);
            break;
        case GameState::Complete:
            currentCameraPreferences = ConfigPreferences(&CameraConfig::winCameraPreferences);
            break;
        case GameState::Initialization:
            break;
    }
}

void CameraBase::StartFollowTo(Norix::Transform* target) {
    StopAllRoutines();
    currentFollowTarget = target;
    StartRoutine(FollowRoutine());
}

void CameraBase::StopFollow() {
    StopAllRoutines();
    currentFollowTarget.Reset();
}

void CameraBase::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "cameraConfig", cameraConfig);
}

void CameraBase::Start() {
    currentCameraPreferences = ConfigPreferences(&CameraConfig::defaultCameraPreferences);
}

void CameraBase::OnDisable() {
    StopAllRoutines();
}

Norix::Routine CameraBase::FollowRoutine() {
    while (Norix::Transform* target = currentFollowTarget.Get()) {
        EaseTowardsGoal(*target);
        co_await Norix::NextFrame{};
    }
}

void CameraBase::EaseTowardsGoal(const Norix::Transform& target) {
    Norix::Transform& own = CacheTransform();
    const Norix::Vec3 current = own.Position();
    const Norix::Vec3 goal = target.Position() + currentCameraPreferences.offset;
    // Not a number (a null in the data) counts as 0, like any share at or below 0.
    const float speed = currentCameraPreferences.speed;
    const float share = speed > 0.0f ? std::min(speed, 1.0f) : 0.0f;
    const Norix::Quat rotation = LerpUnclamped(own.Rotation(), currentCameraPreferences.rotation,
                                               currentCameraPreferences.rotationSpeed);
    own.SetPositionAndRotation(current + (goal - current) * share, rotation);
}

CameraPreferences CameraBase::ConfigPreferences(CameraPreferences CameraConfig::*view) const {
    if (General::NorixObjectExtension::LogIfNull(cameraConfig))
        return currentCameraPreferences;
    return (*cameraConfig).*view;
}

}  // namespace Tractor
