// The level camera's test fixture: three views and a followed transform; cameras made past their first frame.
#pragma once

#include <gmock/gmock.h>

#include <memory>

#include "game/state/CameraBase.h"
#include "game/state/CameraConfig.h"
#include "tests/support/EngineFixture.h"

namespace CameraTest {

inline constexpr float kEpsilon = 1e-4f;

inline Tractor::CameraPreferences View(Norix::Vec3 offset, float yawDegrees, float speed,
                                       float rotationSpeed) {
    Tractor::CameraPreferences view;
    view.offset = offset;
    view.rotation = Norix::QuatFromEuler(Norix::Vec3(0.0f, yawDegrees, 0.0f));
    view.speed = speed;
    view.rotationSpeed = rotationSpeed;
    return view;
}

inline void ExpectNear(const Norix::Vec3& actual, const Norix::Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, kEpsilon);
    EXPECT_NEAR(actual.y, expected.y, kEpsilon);
    EXPECT_NEAR(actual.z, expected.z, kEpsilon);
}

class CameraFixture : public NorixTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        config->defaultCameraPreferences = View({0, 5, -5}, 0, 1, 1);
        config->repairCameraPreferences = View({-2, 3, -3}, 30, 0.5f, 0.5f);
        config->winCameraPreferences = View({0, 9, -9}, 0, 0.2f, 0.2f);
        target = &CreateObject("Tractor").GetTransform();
        target->SetPosition({10, 0, 0});
    }

    // A camera at the origin, past its first frame (so the default view is in force).
    Tractor::CameraBase& MakeCamera() {
        auto& object = CreateObject("Camera");
        Tractor::CameraBase& camera = *object.AddComponent<Tractor::CameraBase>();
        camera.cameraConfig = config.get();
        StepFrames(1);
        return camera;
    }

    std::unique_ptr<Tractor::CameraConfig> config = std::make_unique<Tractor::CameraConfig>();
    Norix::Transform* target = nullptr;
};

}  // namespace CameraTest
