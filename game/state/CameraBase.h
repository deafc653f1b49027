// The level's camera: follows a transform at the offset and rotation of the view in force, easing a share of
// the way every frame, and switches views with the level's game state. Sits next to the engine's Camera,
// whose field of view it fits to the screen's shape when the config's framing is on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Transform.h"
#include "engine/routines/Routine.h"
#include "game/state/CameraConfig.h"
#include "game/state/CameraFraming.h"
#include "game/state/CameraPreferences.h"
#include "game/state/GameState.h"

namespace Norix {
class Camera;
}

namespace Tractor {

class CameraBase : public Norix::Component {
public:
    // The three views; set in the level data.
    Norix::Ref<CameraConfig> cameraConfig;

    // The camera's world position and rotation.
    Norix::Vec3 Position() { return CacheTransform().Position(); }
    Norix::Quat Rotation() { return CacheTransform().Rotation(); }
    // The component's own transform, fetched on first use.
    Norix::Transform& CacheTransform();

    // The view in force (a copy of one of the config's three).
    const CameraPreferences& CurrentCameraPreferences() const { return currentCameraPreferences; }
    // The transform being followed, or null (also once it has been destroyed).
    Norix::Transform* CurrentFollowTarget() const { return currentFollowTarget.Get(); }

    // The lens for the screen's current shape (the engine camera's own when framing is off or there is no
    // engine camera beside this component).
    CameraFraming::Lens CurrentLens() const;

    // Game: the default view, jumped to at once. Repair: the repair view. Complete: the win view. The
    // following eases into the new view from where the camera is.
    void HandleGameStateChanged(GameState gameState);
    // Stops this component's routines and follows `target` (not owned) from now on, once per frame; the
    // first step runs inside this call.
    void StartFollowTo(Norix::Transform* target);
    // Stops following; the camera stays where it is.
    void StopFollow();
    // Shakes the camera about where it stands (or where following puts it) for `duration` seconds of game
    // time, up to `strength` world units across and up, dying away; a new shake replaces one still running.
    // The camera ends exactly where it would be without the shake.
    void Shake(float strength, float duration);
    bool IsShaking() const { return static_cast<bool>(shakeRoutine); }

    // Fields in order: "cameraConfig" (an asset).
    void VisitFields(Norix::FieldVisitor& visitor) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Norix::Routine FollowRoutine();
    Norix::Routine ShakeRoutine(float strength, float duration);
    // Moves the camera by the change of the shake's offset since the last frame.
    void SetShakeOffset(const Norix::Vec3& offset);
    // Takes the shake's offset back out and forgets the shake.
    void EndShake();
    // One frame of easing towards the followed transform at the view in force.
    void EaseTowardsGoal(const Norix::Transform& target);
    // The config's view; without a config (after a warning) the view in force stays.
    CameraPreferences ConfigPreferences(CameraPreferences CameraConfig::*view) const;
    // Gives the engine camera the current lens; returns its distance scale for the view's offset.
    float ApplyLens();
    // Where the view in force puts the camera for `target`.
    Norix::Vec3 GoalPosition(const Norix::Transform& target);

    Norix::Ref<Norix::Transform> currentFollowTarget;
    CameraPreferences currentCameraPreferences;
    Norix::Transform* cacheTransform = nullptr;
    Norix::Ref<Norix::Camera> lensCamera;
    Norix::RoutineHandle shakeRoutine;
    Norix::Vec3 shakeApplied{0.0f};
    Norix::Connection screenChanged;
};

}  // namespace Tractor
