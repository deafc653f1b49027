// The easing is per frame and ignores the frame time: a fixed share of the remaining way every frame.
#include "game/state/CameraBase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Screen.h"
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

// Two incommensurate wobbles per axis read as a random jolt, yet the same every run.
float Wobble(float seconds, float phase) {
    constexpr float kTwoPi = 6.2831853f;
    return 0.6f * std::sin(kTwoPi * 17.0f * seconds + phase) +
           0.4f * std::sin(kTwoPi * 29.0f * seconds + 2.1f * phase);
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
                CacheTransform().SetPositionAndRotation(GoalPosition(*target) + shakeApplied,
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
    EndShake();
    StopAllRoutines();
    currentFollowTarget = target;
    StartRoutine(FollowRoutine());
}

void CameraBase::StopFollow() {
    EndShake();
    StopAllRoutines();
    currentFollowTarget.Reset();
}

void CameraBase::Shake(float strength, float duration) {
    if (shakeRoutine)
        StopRoutine(shakeRoutine);
    shakeRoutine = {};
    if (!(strength > 0.0f) || !(duration > 0.0f)) {
        EndShake();
        return;
    }
    shakeRoutine = StartRoutine(ShakeRoutine(strength, duration));
}

void CameraBase::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "cameraConfig", cameraConfig);
}

void CameraBase::Start() {
    currentCameraPreferences = ConfigPreferences(&CameraConfig::defaultCameraPreferences);
    lensCamera = GetSceneObject().GetComponent<Norix::Camera>();
    ApplyLens();
}

void CameraBase::OnEnable() {
    // A turned phone or a resized window refits the lens at once, also while nothing is followed.
    screenChanged = GetSceneObject().GetEngine().GetSubsystem<Norix::Screen>().ScreenChangedCallback.Connect(
        [this](const Norix::Screen&) { ApplyLens(); });
}

void CameraBase::OnDisable() {
    EndShake();
    StopAllRoutines();
    screenChanged.Disconnect();
}

CameraFraming::Lens CameraBase::CurrentLens() const {
    const Norix::Camera* camera = lensCamera.Get();
    if (!camera)
        return CameraFraming::Lens{};
    if (!cameraConfig)
        return CameraFraming::Lens{camera->fieldOfView, 1.0f};
    return cameraConfig->framing.ForAspect(camera->Aspect(), camera->fieldOfView);
}

float CameraBase::ApplyLens() {
    const CameraFraming::Lens lens = CurrentLens();
    if (Norix::Camera* camera = lensCamera.Get())
        camera->fieldOfView = lens.fieldOfView;
    return lens.distanceScale;
}

Norix::Vec3 CameraBase::GoalPosition(const Norix::Transform& target) {
    return target.Position() + currentCameraPreferences.offset * ApplyLens();
}

Norix::Routine CameraBase::FollowRoutine() {
    while (Norix::Transform* target = currentFollowTarget.Get()) {
        EaseTowardsGoal(*target);
        co_await Norix::NextFrame{};
    }
}

Norix::Routine CameraBase::ShakeRoutine(float strength, float duration) {
    for (float elapsed = 0.0f; elapsed < duration; elapsed += Norix::Time::DeltaTime()) {
        const float fade = 1.0f - elapsed / duration;
        const Norix::Transform& own = CacheTransform();
        SetShakeOffset((own.Right() * Wobble(elapsed, 0.0f) + own.Up() * Wobble(elapsed, 1.7f)) *
                       (strength * fade * fade));
        co_await Norix::NextFrame{};
    }
    EndShake();
}

void CameraBase::SetShakeOffset(const Norix::Vec3& offset) {
    CacheTransform().Translate(offset - shakeApplied);
    shakeApplied = offset;
}

void CameraBase::EndShake() {
    SetShakeOffset(Norix::Vec3(0.0f));
    shakeRoutine = {};
}

void CameraBase::EaseTowardsGoal(const Norix::Transform& target) {
    Norix::Transform& own = CacheTransform();
    // The easing works on where the camera would be without its shake, which rides on top.
    const Norix::Vec3 current = own.Position() - shakeApplied;
    const Norix::Vec3 goal = GoalPosition(target);
    // Not a number (a null in the data) counts as 0, like any share at or below 0.
    const float speed = currentCameraPreferences.speed;
    const float share = speed > 0.0f ? std::min(speed, 1.0f) : 0.0f;
    const Norix::Quat rotation = LerpUnclamped(own.Rotation(), currentCameraPreferences.rotation,
                                               currentCameraPreferences.rotationSpeed);
    own.SetPositionAndRotation(current + (goal - current) * share + shakeApplied, rotation);
}

CameraPreferences CameraBase::ConfigPreferences(CameraPreferences CameraConfig::*view) const {
    if (General::NorixObjectExtension::LogIfNull(cameraConfig))
        return currentCameraPreferences;
    return (*cameraConfig).*view;
}

}  // namespace Tractor
