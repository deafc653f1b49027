// The camera's lens fitted to the screen: the horizontal view held on tall screens, the bounds of the
// vertical one, and the game's own camera data framing the tractor on phones upright and turned.
#include <gmock/gmock.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/ui/Screen.h"
#include "game/state/StateTypes.h"
#include "tests/game/state/CameraFixture.h"

namespace Tractor {
namespace {

// The half-width seen at unit distance ahead, for a lens on a screen of `aspect`.
float HalfWidthAtUnitDistance(const CameraFraming::Lens& lens, float aspect) {
    // Half the visible width is the aspect times the tangent of half the vertical angle, times the
    // distance scale: an aspect of 0.5 with a 72 degree lens at scale 1 gives 0.5 * 0.7265 =
    // 0.363.
    return aspect * std::tan(glm::radians(lens.fieldOfView) * 0.5f) * lens.distanceScale;
}

CameraFraming Framing(float horizontal, float low, float high) {
    CameraFraming framing;
    framing.horizontalFieldOfView = horizontal;
    framing.minFieldOfView = low;
    framing.maxFieldOfView = high;
    return framing;
}

struct AspectCase {
    const char* name;
    float aspect;
};

class CameraLensTest : public ::testing::TestWithParam<AspectCase> {};

TEST_P(CameraLensTest, TheHorizontalViewHoldsAndTheVerticalStaysWithinItsBounds) {
    // The horizontal view to hold is 40 degrees and the vertical one may run from 48 to 72. The 60
    // passed to ForAspect stands for the camera's own lens, the value the off cases below expect
    // back unchanged.
    const CameraFraming framing = Framing(40.0f, 48.0f, 72.0f);
    const float aspect = GetParam().aspect;

    const CameraFraming::Lens lens = framing.ForAspect(aspect, 60.0f);

    EXPECT_GE(lens.fieldOfView, 48.0f - 1e-3f);
    EXPECT_LE(lens.fieldOfView, 72.0f + 1e-3f);
    EXPECT_GE(lens.distanceScale, 1.0f);
    // Half of the 40 degree view, so the half-width to hold is 0.364. An aspect of 0.5625 needs a
    // half-angle tangent of 0.647, a lens of about 65.8 degrees, which fits the bounds. At 0.4
    // even 72 degrees shows just 0.291, so the distance has to grow about 1.25 times.
    const float held = std::tan(glm::radians(20.0f));
    EXPECT_GE(HalfWidthAtUnitDistance(lens, aspect), held * 0.999f);
    // Only a screen too narrow for the widest lens moves the camera back, and only as far as it must.
    if (lens.distanceScale > 1.0f) {
        EXPECT_NEAR(lens.fieldOfView, 72.0f, 1e-3f);
        EXPECT_NEAR(HalfWidthAtUnitDistance(lens, aspect), held, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraLensTest,
                         ::testing::Values(AspectCase{"Tallest", 0.4f}, AspectCase{"Tall", 0.45f},
                                           AspectCase{"Portrait", 0.5625f}, AspectCase{"Square", 1.0f},
                                           AspectCase{"Landscape", 1.7778f}, AspectCase{"Wide", 2.2222f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraLensTest, TallScreensMoveBackAndWideOnesWidenWithinTheBounds) {
    const CameraFraming framing = Framing(40.0f, 48.0f, 72.0f);
    EXPECT_GT(framing.ForAspect(0.45f, 60.0f).distanceScale, framing.ForAspect(0.5f, 60.0f).distanceScale);
    // Holding 40 degrees across at 1.7778 would take a vertical lens of about 23 degrees, so the
    // lower bound of 48 wins and the screen shows more than the held width.
    EXPECT_FLOAT_EQ(framing.ForAspect(1.7778f, 60.0f).fieldOfView, 48.0f);
    EXPECT_FLOAT_EQ(framing.ForAspect(1.7778f, 60.0f).distanceScale, 1.0f);
}

struct OffCase {
    const char* name;
    float horizontal;
    float aspect;
};

class CameraLensOffTest : public ::testing::TestWithParam<OffCase> {};

TEST_P(CameraLensOffTest, KeepsTheCamerasOwnLensAtItsDistance) {
    const CameraFraming::Lens lens =
        Framing(GetParam().horizontal, 48.0f, 72.0f).ForAspect(GetParam().aspect, 55.0f);
    // Compared exactly, because the camera's lens must come back as it was given and not as the
    // result of a calculation.
    EXPECT_EQ(lens.fieldOfView, 55.0f);
    EXPECT_EQ(lens.distanceScale, 1.0f);
}

// A horizontal view of 0 turns the framing off. An aspect of zero, NaN or infinity gives no usable
// lens, so the camera's own one is expected instead of a NaN or a clamped value.
INSTANTIATE_TEST_SUITE_P(Cases, CameraLensOffTest,
                         ::testing::Values(OffCase{"NoFraming", 0.0f, 0.5f},
                                           OffCase{"ZeroAspect", 40.0f, 0.0f},
                                           OffCase{"NanAspect", 40.0f, std::nanf("")},
                                           OffCase{"InfiniteAspect", 40.0f, INFINITY}),
                         [](const auto& info) { return std::string(info.param.name); });

// The game's camera data following a tractor at the origin that faces +z, on a screen of the given size.
class GameCameraFramingTest : public NorixTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterStateTypes();
        config = GetEngine().GetSubsystem<Norix::AssetDatabase>().Load<CameraConfig>("configs/camera.json");
        // A fatal failure in SetUp keeps the test body from running, so the tests use the config
        // unchecked. The framing must be on as well, or the shape of the screen would have no
        // effect on the lens.
        ASSERT_NE(config, nullptr);
        ASSERT_TRUE(config->framing.IsOn());
        tractor = &CreateObject("Tractor").GetTransform();
    }

    // The screen gets its size before the camera exists, so the camera's first frame already sees
    // the right shape. One frame passes before the follow begins and one after it, so the returned
    // lens belongs to a camera that has had a frame of following. Each call overwrites `camera`.
    Norix::Camera& Follow(int width, int height) {
        GetEngine().GetSubsystem<Norix::Screen>().SetSize(width, height);
        auto& object = CreateObject("MainCamera");
        Norix::Camera& lens = *object.AddComponent<Norix::Camera>();
        camera = object.AddComponent<CameraBase>();
        camera->cameraConfig = config;
        StepFrames(1);
        camera->StartFollowTo(tractor);
        camera->HandleGameStateChanged(GameState::Game);
        StepFrames(1);
        return lens;
    }

    // The screen point of a ground point, as a share of the screen (0..1 across and up).
    static Norix::Vec2 ScreenShare(const Norix::Camera& lens, const Norix::Vec3& ground) {
        const Norix::Vec3 point = lens.WorldToScreenPoint(ground);
        return Norix::Vec2(point.x, point.y) / lens.PixelSize();
    }

    // How far along `direction` from the tractor the ground stays on the screen (capped at 200 units).
    static float GroundInView(const Norix::Camera& lens, const Norix::Vec3& direction) {
        // Walks outwards in steps of 0.05 and returns the first distance found off the screen, so
        // the result can pass the edge by up to one step. It is 0 when the tractor itself is out
        // of view.
        float distance = 0.0f;
        for (; distance < 200.0f; distance += 0.05f) {
            const Norix::Vec2 share = ScreenShare(lens, direction * distance);
            if (share.x < 0.0f || share.x > 1.0f || share.y < 0.0f || share.y > 1.0f)
                break;
        }
        return distance;
    }

    CameraConfig* config = nullptr;
    CameraBase* camera = nullptr;
    Norix::Transform* tractor = nullptr;
};

struct ScreenCase {
    const char* name;
    int width;
    int height;
};

class GameCameraScreensTest : public GameCameraFramingTest,
                              public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(GameCameraScreensTest, TheTractorSitsLowInTheMiddleWithMoreRoadAheadThanBehind) {
    const Norix::Camera& lens = Follow(GetParam().width, GetParam().height);

    const Norix::Vec2 share = ScreenShare(lens, Norix::Vec3(0.0f));
    EXPECT_NEAR(share.x, 0.5f, 1e-3f);
    EXPECT_GT(share.y, 0.28f) << "the tractor sits too low";
    EXPECT_LT(share.y, 0.45f) << "the tractor sits too high";
    const float ahead = GroundInView(lens, Norix::Vec3(0, 0, 1));
    const float behind = GroundInView(lens, Norix::Vec3(0, 0, -1));
    EXPECT_GT(ahead, 2.0f * behind) << ahead << " units ahead, " << behind << " behind";
    EXPECT_GT(behind, 4.0f) << "the tractor's own back is cut off";
    // Sideways at the tractor: at least ±7 units of the field on every shape of screen.
    EXPECT_GT(GroundInView(lens, Norix::Vec3(1, 0, 0)), 7.0f);
}

INSTANTIATE_TEST_SUITE_P(Screens, GameCameraScreensTest,
                         ::testing::Values(ScreenCase{"TallPhone", 1080, 2400},
                                           ScreenCase{"Phone", 720, 1280}, ScreenCase{"Square", 1080, 1080},
                                           ScreenCase{"Landscape", 1280, 720},
                                           ScreenCase{"WideLandscape", 2400, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameCameraFramingTest, ATallerPhoneSeesAsMuchOfTheFieldSidewaysAsAShorterOne) {
    const float shorter = GroundInView(Follow(1080, 1920), Norix::Vec3(1, 0, 0));
    // The first camera has to go before the second Follow, which overwrites the pointer to it.
    Norix::Destroy(&camera->GetSceneObject());
    const float taller = GroundInView(Follow(1080, 2400), Norix::Vec3(1, 0, 0));
    // The aspects are 0.5625 and 0.45; the tolerance equals two search steps of 0.05.
    EXPECT_NEAR(taller, shorter, 0.1f);
}

TEST_F(GameCameraFramingTest, TurningThePhoneRefitsTheLensAlsoWhileNothingIsFollowed) {
    Norix::Camera& lens = Follow(1080, 2400);
    const float upright = lens.fieldOfView;
    camera->StopFollow();
    const Norix::Vec3 where = camera->Position();

    GetEngine().GetSubsystem<Norix::Screen>().SetSize(2400, 1080);
    StepFrames(1);

    EXPECT_LT(lens.fieldOfView, upright - 5.0f);
    // The 0 passed as the camera's own lens does not matter here, since SetUp made sure that the
    // framing is on.
    EXPECT_FLOAT_EQ(lens.fieldOfView, config->framing.ForAspect(2400.0f / 1080.0f, 0.0f).fieldOfView);
    EXPECT_EQ(camera->Position(), where);
}

TEST_F(GameCameraFramingTest, OnATallPhoneTheCameraStandsFurtherBackAlongTheViewsOffset) {
    Follow(1080, 2400);
    const Norix::Vec3 offset = camera->Position() - tractor->Position();
    const Norix::Vec3 designed = config->defaultCameraPreferences.offset;

    EXPECT_GT(glm::length(offset), glm::length(designed) * 1.02f);
    // The dot product of two unit vectors is 1 when they point the same way, so the camera moved
    // back without changing its angle. The tractor is not turned, which lets the world offset be
    // compared with the configured one directly.
    EXPECT_NEAR(glm::dot(glm::normalize(offset), glm::normalize(designed)), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace Tractor
