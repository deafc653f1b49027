// The cameras' link to the level's hub: game states passed on, the following started, missing parts reported.
#include <gmock/gmock.h>

#include <memory>

#include "game/flow/CamerasController.h"
#include "game/state/StateMachine.h"
#include "tests/game/state/CameraFixture.h"

using CameraTest::ExpectNear;

namespace Tractor {
namespace {

class CamerasControllerTest : public CameraTest::CameraFixture {};

TEST_F(CamerasControllerTest, TheControllerPassesTheHubsGameStatesAndStartsTheFollowing) {
    config->defaultCameraPreferences.speed = 0.0f;
    CameraBase& camera = MakeCamera();
    auto hub = std::make_shared<StateMachine>();
    CamerasController controller(&camera, hub, target);

    controller.InitCameras();
    EXPECT_EQ(camera.CurrentFollowTarget(), target);
    EXPECT_EQ(camera.Position(), Norix::Vec3(0, 0, 0));

    hub->ChangeGameState(GameState::Game);
    ExpectNear(camera.Position(), Norix::Vec3(10, 5, -5));

    // A camera gone before the hub is no longer called.
    Norix::Destroy(&camera.GetSceneObject());
    hub->ChangeGameState(GameState::Repair);
}

TEST_F(CamerasControllerTest, TheControllerReportsAMissingHubOrCamera) {
    CameraBase& camera = MakeCamera();

    CamerasController(&camera, nullptr, target).InitCameras();
    EXPECT_TRUE(Logs().Contains(Norix::LogLevel::Warning, "Object is null."));

    CamerasController(nullptr, std::make_shared<StateMachine>(), target).InitCameras();
    EXPECT_TRUE(Logs().Contains(Norix::LogLevel::Warning, "Object of type Tractor.CameraBase is real null."));
    EXPECT_EQ(camera.CurrentFollowTarget(), nullptr);
}

}  // namespace
}  // namespace Tractor
