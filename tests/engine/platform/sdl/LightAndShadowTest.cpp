// The sun's shadow and the sky as drawn in a window on a virtual X server, at each render quality: a tall box
// darkens the ground on its far side from the sun and nowhere else, two shadows that overlap are no darker than
// one, a box standing in a shadow is shaded where the method lets objects receive it, and the sky above the
// horizon fades from its horizon colour towards the zenith.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Sky.h"
#include "tests/engine/platform/sdl/WindowTest.h"

namespace {

using Norix::Color;
using Norix::PrimitiveType;
using Norix::QualityLevel;
using Norix::Vec3;

float Brightness(const Color& c) {
    return (c.r + c.g + c.b) / 3.0f;
}

class LightAndShadowTest : public NorixTest::WindowTest, public ::testing::WithParamInterface<QualityLevel> {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped())
            return;
        const Norix::RenderQuality quality = Norix::RenderQuality::For(GetParam());
        Norix::WindowOptions options;
        options.width = 480;
        options.height = 360;
        options.multisamples = quality.multisamples;
        OpenWindow(options);
        frontEnd_->SetQuality(quality);

        // Low, looking across the ground, so the sky shows above the horizon.
        auto& eye = CreateObject("camera");
        eye.GetTransform().SetPosition(Vec3(0, 4, -12));
        eye.GetTransform().LookAt(Vec3(0.0f));
        camera_ = eye.AddComponent<Norix::Camera>();
        // From the left (travelling +x), 60 degrees up: shadows fall to the right of what casts them.
        auto& sun = CreateObject("sun");
        sun.GetTransform().SetEulerAngles(Vec3(60, 90, 0));
        sun.AddComponent<Norix::Light>();
        sky_ = CreateObject("sky").AddComponent<Norix::Sky>();

        Place(PrimitiveType::Plane, ground_, Vec3(0.0f), Vec3(40, 1, 40));
        Place(PrimitiveType::Box, stone_, Vec3(0, 2, 0), Vec3(1, 4, 1));
        Place(PrimitiveType::Box, stone_, Vec3(0, 2, 0.8f), Vec3(1, 4, 1));
        Place(PrimitiveType::Box, stone_, Vec3(1.6f, 0.25f, -2.5f), Vec3(0.5f));  // in the sun
        Place(PrimitiveType::Box, stone_, Vec3(1.6f, 0.25f, 0.4f), Vec3(0.5f));   // in both shadows
        for (int i = 0; i < 3 && frontEnd_->Frame(); ++i) {
        }
        frontEnd_->CaptureNextFrame(image_);
        frontEnd_->Frame();
        ASSERT_EQ(image_.Width(), 480);
    }
    Color At(Vec3 world) const {
        const Vec3 screen = camera_->WorldToScreenPoint(world);
        return image_.GetPixel(static_cast<int>(screen.x), image_.Height() - 1 - static_cast<int>(screen.y));
    }

    Norix::Camera* camera_ = nullptr;
    Norix::Sky* sky_ = nullptr;
    Norix::Texture image_;
    Norix::Material ground_{"ground", Color{0.6f, 0.6f, 0.6f, 1.0f}};
    Norix::Material stone_{"stone", Color{0.8f, 0.5f, 0.3f, 1.0f}};
};

TEST_P(LightAndShadowTest, TheGroundIsShadedOnlyWhereTheSunIsBlocked) {
    const float open = Brightness(At(Vec3(-3, 0, -3)));
    const float sunnySide = Brightness(At(Vec3(-1.2f, 0, -0.2f)));
    const float shaded = Brightness(At(Vec3(1.2f, 0, -0.2f)));
    const float overlap = Brightness(At(Vec3(1.2f, 0, 0.5f)));
    EXPECT_NEAR(sunnySide, open, 0.02f) << "nothing stands between it and the sun";
    EXPECT_LT(shaded, open * 0.8f) << "behind the box from the sun";
    EXPECT_NEAR(overlap, shaded, 0.02f) << "two shadows over one another are one shadow";
}

TEST_P(LightAndShadowTest, ObjectsReceiveShadowsFromTheMap) {
    const float inSun = Brightness(At(Vec3(1.6f, 0.5f, -2.5f)));
    const float inShadow = Brightness(At(Vec3(1.6f, 0.5f, 0.4f)));
    if (GetParam() == QualityLevel::Low)
        EXPECT_NEAR(inShadow, inSun, 0.02f) << "projected shadows fall on the ground only";
    else
        EXPECT_LT(inShadow, inSun * 0.8f) << "the small box's top in the tall boxes' shadow";
}

TEST_P(LightAndShadowTest, TheSkyFadesFromTheHorizonTowardsTheZenith) {
    const Color top = image_.GetPixel(240, 1);
    // The top row looks up by the camera's pitch subtracted from half the field of view.
    const float pitch = std::atan2(4.0f, 12.0f);
    const float up = std::sin(glm::radians(30.0f) - pitch);
    const Color expected = Norix::Lerp(sky_->horizonColor, sky_->zenithColor, std::sqrt(up));
    EXPECT_NEAR(top.r, expected.r, 0.03f);
    EXPECT_NEAR(top.g, expected.g, 0.03f);
    EXPECT_NEAR(top.b, expected.b, 0.03f);
    EXPECT_GT(top.b, top.r) << "blue above";
}

INSTANTIATE_TEST_SUITE_P(Qualities, LightAndShadowTest,
                         ::testing::Values(QualityLevel::Low, QualityLevel::Medium, QualityLevel::High),
                         [](const auto& info) { return std::string(Norix::RenderQuality::Name(info.param)); });

}  // namespace
