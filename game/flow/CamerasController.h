// Connects the level's camera to the level's hub and starts it following the tractor.
#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/state/StateMachine.h"

namespace Tractor {

class CameraBase;

class CamerasController {
public:
    // Nothing is owned but a share of the hub; the camera and the target are watched, not kept alive.
    // Once it is gone, the hub's game states no longer reach the camera.
    CamerasController(CameraBase* mainCamera, std::shared_ptr<StateMachine> stateMachine,
                      Norix::Transform* mainCameraFollowTarget);
    CamerasController(const CamerasController&) = delete;
    CamerasController& operator=(const CamerasController&) = delete;

    // Passes the hub's game-state changes to the camera and starts it following the target. A missing hub
    // logs "Object is null.", a missing camera the engine-object warning; either stops the set-up.
    void InitCameras();

private:
    Norix::Ref<CameraBase> mainCamera;
    std::shared_ptr<StateMachine> stateMachine;
    Norix::Ref<Norix::Transform> mainCameraFollowTarget;
    Norix::Connection gameStateListener;
};

}  // namespace Tractor
