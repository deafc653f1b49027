// What a frame's draw list says about the sun's shadow and the sky: which renderers cast (including ones the
// camera cannot see), how the light and the quality choose the shadow's method and filtering, the shade a
// projected shadow lays on the ground, and the sky's colours and fog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Sky.h"
#include "engine/ui/Screen.h"
#include "tests/support/EngineFixture.h"

namespace {

using Norix::Color;
using Norix::LightShadows;
using Norix::Material;
using Norix::PrimitiveType;
using Norix::QualityLevel;
using Norix::RenderQuality;
using Norix::ShadowFilter;
using Norix::ShadowMethod;
using Norix::Vec3;

class ShadowAndSkyTest : public NorixTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GetEngine().GetSubsystem<Norix::Screen>().SetSize(720, 1280);
        // The levels' view: above and behind the origin, looking down at it.
        auto& eye = CreateObject("camera");
        eye.GetTransform().SetPosition(Vec3(0, 12, -10));
        eye.GetTransform().LookAt(Vec3(0, 0, 0));
        eye.AddComponent<Norix::Camera>();
        auto& sun = CreateObject("sun");
        sun.GetTransform().SetEulerAngles(Vec3(50, -30, 0));
        light = sun.AddComponent<Norix::Light>();
    }

    Norix::MeshRenderer& Place(PrimitiveType type, Material* material, Vec3 position, Vec3 scale = Vec3(1)) {
        auto& object = CreateObject("thing");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetLocalScale(scale);
        auto* renderer = object.AddComponent<Norix::MeshRenderer>();
        renderer->SetMesh(type);
        renderer->SetMaterial(material);
        return *renderer;
    }

    const Norix::DrawList& Build(QualityLevel level = QualityLevel::High) {
        builder.SetQuality(RenderQuality::For(level));
        builder.Build(Norix::RenderWorld::Of(GetEngine()), Norix::Camera::Main(), list);
        return list;
    }

    Norix::Light* light = nullptr;
    Norix::DrawListBuilder builder;
    Norix::DrawList list;
    Material red{"red", Color{1, 0, 0, 1}};
    Material blue{"blue", Color{0, 0, 1, 1}};
    Material glass{"glass", Color{1, 1, 1, 0.5f}, Norix::MaterialRenderMode::Transparent};
};

TEST_F(ShadowAndSkyTest, OpaqueRenderersTheSunSeesCastOneBatchPerMesh) {
    Place(PrimitiveType::Box, &red, Vec3(0, 0.5f, 2));
    Place(PrimitiveType::Box, &blue, Vec3(2, 0.5f, 4));
    Place(PrimitiveType::Cylinder, &red, Vec3(-2, 0.5f, 3));
    // Outside the view, between the sun and the ground in view: its shadow falls where the camera looks.
    Place(PrimitiveType::Box, &red, Vec3(0, 6, -14), Vec3(2, 12, 2));
    // Cast nothing: see-through, flat on the ground, or far beyond the view.
    Place(PrimitiveType::Box, &glass, Vec3(1, 0.5f, 1));
    Place(PrimitiveType::Plane, &red, Vec3(0, 0.02f, 0), Vec3(4, 1, 4));
    Place(PrimitiveType::Box, &red, Vec3(0, 0.5f, 300));

    const auto& built = Build();
    ASSERT_TRUE(built.shadow.enabled);
    ASSERT_EQ(built.shadow.casters.size(), 2u);
    EXPECT_EQ(built.shadow.casters[0].mesh, Norix::PrimitiveMesh::Get(PrimitiveType::Box));
    EXPECT_EQ(built.shadow.casters[0].models.size(), 3u);  // both materials share the depth-only batch
    EXPECT_EQ(built.shadow.casters[1].mesh, Norix::PrimitiveMesh::Get(PrimitiveType::Cylinder));
    EXPECT_EQ(built.ShadowCasterCount(), 4u);
    EXPECT_NEAR(built.shadow.casters[0].models[2][3].z, -14.0f, 1e-5f);
    // The tall one casts but is not drawn in the view.
    EXPECT_EQ(built.InstanceCount(), 5u);
    EXPECT_EQ(built.culledRenderers, 2u);
}

TEST_F(ShadowAndSkyTest, TheLightAndTheQualityChooseHowShadowsAreDrawn) {
    struct Case {
        const char* name;
        LightShadows shadows;
        QualityLevel level;
        bool enabled;
        ShadowMethod method;
        int mapSize;
        ShadowFilter filter;
    };
    const Case cases[] = {
        {"soft at high", LightShadows::Soft, QualityLevel::High, true, ShadowMethod::Map, 2048, ShadowFilter::Smooth},
        {"soft at medium", LightShadows::Soft, QualityLevel::Medium, true, ShadowMethod::Map, 1024,
         ShadowFilter::Bilinear},
        {"hard at high", LightShadows::Hard, QualityLevel::High, true, ShadowMethod::Map, 2048, ShadowFilter::Nearest},
        {"soft at low", LightShadows::Soft, QualityLevel::Low, true, ShadowMethod::Projected, 0,
         ShadowFilter::Nearest},
        {"none", LightShadows::None, QualityLevel::High, false, ShadowMethod::Projected, 0, ShadowFilter::Nearest},
    };
    Place(PrimitiveType::Box, &red, Vec3(0, 0.5f, 2));
    for (const Case& c : cases) {
        light->shadows = c.shadows;
        const auto& built = Build(c.level);
        EXPECT_EQ(built.shadow.enabled, c.enabled) << c.name;
        EXPECT_EQ(built.shadow.casters.empty(), !c.enabled) << c.name;
        if (!c.enabled)
            continue;
        EXPECT_EQ(built.shadow.method, c.method) << c.name;
        EXPECT_EQ(built.shadow.mapSize, c.mapSize) << c.name;
        if (c.method == ShadowMethod::Map) {
            EXPECT_EQ(built.shadow.filter, c.filter) << c.name;
        }
    }
}

TEST_F(ShadowAndSkyTest, NoShadowWithoutStrengthOrFromASunAtTheHorizon) {
    Place(PrimitiveType::Box, &red, Vec3(0, 0.5f, 2));
    light->shadowStrength = 0.0f;
    EXPECT_FALSE(Build().shadow.enabled);
    light->shadowStrength = 0.7f;
    light->GetTransform().SetEulerAngles(Vec3(3, 0, 0));  // barely above the horizon
    EXPECT_FALSE(Build().shadow.enabled);
    light->GetTransform().SetEulerAngles(Vec3(-40, 0, 0));  // shining upwards
    EXPECT_FALSE(Build().shadow.enabled);
    light->GetTransform().SetEulerAngles(Vec3(40, 0, 0));
    EXPECT_TRUE(Build().shadow.enabled);
}

// The ground in a projected shadow keeps its ambient light and the unblocked share of the sun's.
TEST_F(ShadowAndSkyTest, ProjectedShadowsShadeTheGroundLikeTheMap) {
    light->GetTransform().SetEulerAngles(Vec3(90, 0, 0));  // straight down: the ground faces it fully
    light->color = Color{1, 1, 1, 1};
    light->intensity = 0.5f;
    light->ambientColor = Color{0.5f, 0.25f, 0.0f, 1};
    light->shadowStrength = 1.0f;
    Place(PrimitiveType::Box, &red, Vec3(0, 0.5f, 2));
    const Color full = Build(QualityLevel::Low).shadow.groundShade;
    EXPECT_NEAR(full.r, 0.5f / 1.0f, 1e-5f);
    EXPECT_NEAR(full.g, 0.25f / 0.75f, 1e-5f);
    EXPECT_NEAR(full.b, 0.0f, 1e-5f);
    light->shadowStrength = 0.5f;
    const Color half = Build(QualityLevel::Low).shadow.groundShade;
    EXPECT_NEAR(half.r, 0.75f, 1e-5f);
    EXPECT_NEAR(half.b, 0.5f, 1e-5f);
}

TEST_F(ShadowAndSkyTest, ShadowsFadeOutOverTheLastFifthOfTheirDistance) {
    light->shadowDistance = 50.0f;
    Place(PrimitiveType::Box, &red, Vec3(0, 0.5f, 2));
    const Norix::Vec2 fade = Build().shadow.FadeLine();
    const auto shown = [&](float depth) { return std::clamp(depth * fade.x + fade.y, 0.0f, 1.0f); };
    EXPECT_FLOAT_EQ(shown(10.0f), 1.0f);
    EXPECT_FLOAT_EQ(shown(40.0f), 1.0f);
    EXPECT_NEAR(shown(45.0f), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(shown(50.0f), 0.0f);
}

TEST_F(ShadowAndSkyTest, TheSkyGivesTheClearColourAndTheFog) {
    auto* sky = CreateObject("sky").AddComponent<Norix::Sky>();
    sky->fogStart = 40.0f;
    sky->fogEnd = 120.0f;
    const auto& built = Build();
    ASSERT_TRUE(built.sky.enabled);
    EXPECT_EQ(built.sky.zenith, sky->zenithColor);
    EXPECT_EQ(built.sky.ground, sky->groundColor);
    EXPECT_EQ(built.clearColor, sky->horizonColor);
    const Norix::Vec2 fog = built.sky.FogLine();
    EXPECT_NEAR(40.0f * fog.x + fog.y, 0.0f, 1e-5f);
    EXPECT_NEAR(80.0f * fog.x + fog.y, 0.5f, 1e-5f);
    EXPECT_NEAR(120.0f * fog.x + fog.y, 1.0f, 1e-5f);

    sky->fogEnd = 10.0f;  // before its start: kept just beyond it, never dividing by zero
    const Norix::Vec2 steep = Build().sky.FogLine();
    EXPECT_TRUE(std::isfinite(steep.x));
    EXPECT_GE(40.01f * steep.x + steep.y, 1.0f);

    sky->SetEnabled(false);
    const auto& clear = Build();
    EXPECT_FALSE(clear.sky.enabled);
    EXPECT_EQ(clear.sky.FogLine(), Norix::Vec2(0.0f));
    EXPECT_EQ(clear.clearColor, Norix::Camera::Main()->backgroundColor);
}

}  // namespace
