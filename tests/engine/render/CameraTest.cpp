// Camera projection: screen points in pixels from the bottom-left, the camera looking along its +Z, and the
// choice of the main camera.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/Screen.h"
#include "tests/support/EngineFixture.h"

namespace {

using Norix::Camera;
using Norix::Vec3;

class CameraTest : public NorixTest::EngineFixture {
protected:
    // The base class goes first, since the screen is reached through the engine it sets up. The
    // portrait size fixes the aspect ratio that the expected pixels rely on.
    void SetUp() override {
        EngineFixture::SetUp();
        GetEngine().GetSubsystem<Norix::Screen>().SetSize(720, 1280);
    }

    Camera& MakeCamera(const std::string& name, Vec3 position, Vec3 euler = Vec3(0.0f)) {
        auto& object = CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles(euler);
        return *object.AddComponent<Camera>();
    }
};

struct ScreenCase {
    const char* name;
    Vec3 cameraEuler;
    Vec3 world;
    Vec3 expected;  // pixels x, y and depth z on a 720x1280 screen, camera at the origin, 60 degrees
};

// Half the view's height at depth 10 under a 60 degree vertical field of view, about 5.77; the
// half width follows from the aspect ratio, about 3.25.
const float kHalfHeight = 10.0f * std::tan(glm::radians(30.0f));  // at depth 10
const float kHalfWidth = kHalfHeight * 720.0f / 1280.0f;

// Offsets are fractions of the half view: half of kHalfWidth to the right lands at 360 + 0.5 * 360
// = 540. In the turned cases the world axes change roles: after 90 degrees about Y, depth runs
// along +X, and after 90 degrees about X, the top of the screen points to +Z.
const ScreenCase kScreenCases[] = {
    {"straight ahead is the centre", Vec3(0.0f), Vec3(0, 0, 10), Vec3(360, 640, 10)},
    {"top edge of the view", Vec3(0.0f), Vec3(0, kHalfHeight, 10), Vec3(360, 1280, 10)},
    {"bottom-left corner is the origin", Vec3(0.0f), Vec3(-kHalfWidth, -kHalfHeight, 10), Vec3(0, 0, 10)},
    {"+X is to the right", Vec3(0.0f), Vec3(kHalfWidth * 0.5f, 0, 10), Vec3(540, 640, 10)},
    {"turned to +X, -Z is to the right", Vec3(0, 90, 0), Vec3(10, 0, -kHalfWidth), Vec3(720, 640, 10)},
    {"tilted down 90 degrees looks at the ground", Vec3(90, 0, 0), Vec3(0, -10, kHalfHeight),
     Vec3(360, 1280, 10)},
    {"behind the camera the depth is negative", Vec3(0.0f), Vec3(0, 0, -5), Vec3(360, 640, -5)},
};

TEST_F(CameraTest, WorldToScreenPointMapsToPixelsFromTheBottomLeft) {
    for (const ScreenCase& c : kScreenCases) {
        Camera& camera = MakeCamera(c.name, Vec3(0.0f), c.cameraEuler);
        const Vec3 screen = camera.WorldToScreenPoint(c.world);
        EXPECT_NEAR(screen.x, c.expected.x, 0.05f) << c.name;
        EXPECT_NEAR(screen.y, c.expected.y, 0.05f) << c.name;
        EXPECT_NEAR(screen.z, c.expected.z, 1e-4f) << c.name;
        // Each case leaves the scene without its camera, so the cameras do not pile up.
        Norix::Destroy(&camera.GetSceneObject());
    }
}

TEST_F(CameraTest, FollowsTheScreenSize) {
    Camera& camera = MakeCamera("camera", Vec3(0, 0, -10));
    // Resized after the camera was made: the aspect ratio has to follow the current screen, not
    // the one at creation.
    GetEngine().GetSubsystem<Norix::Screen>().SetSize(1280, 720);
    EXPECT_FLOAT_EQ(camera.Aspect(), 1280.0f / 720.0f);
    const Vec3 centre = camera.WorldToScreenPoint(Vec3(0.0f));
    EXPECT_NEAR(centre.x, 640.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 360.0f, 1e-3f);
    // The vertical field of view holds, so the top edge at depth 10 is still at the top.
    EXPECT_NEAR(camera.WorldToScreenPoint(Vec3(0, kHalfHeight, 0)).y, 720.0f, 0.05f);
}

TEST_F(CameraTest, MainCameraIsTheFirstEnabledOneOfTheEarliestLoadedScene) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& persistent = MakeCamera("persistent", Vec3(0.0f));
    // Moves the camera out of the loaded scene. It was created first, yet it ranks behind the
    // scene's own cameras once there are some.
    GetEngine().DontDestroyOnLoad(persistent.GetSceneObject());
    EXPECT_EQ(Camera::Main(), &persistent);

    Camera& level = MakeCamera("level", Vec3(0.0f));
    Camera& second = MakeCamera("second", Vec3(0.0f));
    EXPECT_EQ(Camera::Main(), &level);

    // Disabling the component and deactivating the object below both take a camera out of the
    // choice, which passes to the next in order: level, second, then persistent.
    level.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    second.GetSceneObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &persistent);
    Norix::Destroy(&persistent.GetSceneObject());
    // Two cameras still exist here, but one is disabled and the other's object is inactive.
    EXPECT_EQ(Camera::Main(), nullptr);
    level.SetEnabled(true);
    // Enabling it again restores its place without creating it anew.
    EXPECT_EQ(Camera::Main(), &level);
}

}  // namespace
