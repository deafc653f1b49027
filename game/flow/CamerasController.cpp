// The hub holds only a guarded listener, so a camera destroyed before the hub is never called.
#include "game/flow/CamerasController.h"

#include "framework/registry/NorixObjectExtension.h"
#include "framework/registry/ObjectExtension.h"
#include "game/state/CameraBase.h"

namespace Tractor {

// Connects the main camera to the game state and starts it following its target. The constructor
// only stores its arguments; InitCameras does the work.
CamerasController::CamerasController(CameraBase* mainCamera, std::shared_ptr<StateMachine> stateMachine,
                                     Norix::Transform* mainCameraFollowTarget)
    : mainCamera(mainCamera),
      stateMachine(std::move(stateMachine)),
      mainCameraFollowTarget(mainCameraFollowTarget) {}

void CamerasController::InitCameras() {
    // Both checks run before the test, so when both objects are missing both are logged.
    const bool hubMissing = General::ObjectExtension::LogIfNull(stateMachine);
    const bool cameraMissing = General::NorixObjectExtension::LogIfNull(mainCamera);
    if (hubMissing || cameraMissing)
        return;
    // A repeated call keeps the existing listener, so the camera handles each state change once,
    // but it still starts the follow again.
    if (!gameStateListener.Connected()) {
        gameStateListener =
            stateMachine->GameStateChangedCallback.Connect([camera = mainCamera](GameState state) {
                if (camera)
                    camera->HandleGameStateChanged(state);
            });
    }
    mainCamera->StartFollowTo(mainCameraFollowTarget.Get());
}

}  // namespace Tractor
