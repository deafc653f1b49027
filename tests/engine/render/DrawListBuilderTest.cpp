// Building a frame's draw list: one batch per mesh and material, opaque before transparent (far to near),
// frustum culling, and what shows when objects, renderers and materials come and go; the sun's shadow (which
// renderers cast, including ones the camera cannot see, how the light and the quality choose the method and
// filtering, the shade a projected shadow lays on the ground) and the sky's colours and fog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Sky.h"
#include "engine/scene/JsonFieldReader.h"
#include "engine/ui/Screen.h"
#include "tests/support/EngineFixture.h"

namespace {

using Norix::Color;
using Norix::LightShadows;
using Norix::Material;
using Norix::MaterialRenderMode;
using Norix::MeshRenderer;
using Norix::PrimitiveType;
using Norix::QualityLevel;
using Norix::ShadowFilter;
using Norix::ShadowMethod;
using Norix::Vec3;

// Scenes are built from plain objects, turned into a draw list by Build and then inspected. The
// camera sits at z = -10 looking along +Z, so an object at z = 5 is at depth 15. The builder and
// the list live as long as the test, so repeated builds also check that nothing from the frame
// before is left in the result.
class DrawListBuilderTest : public NorixTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GetEngine().GetSubsystem<Norix::Screen>().SetSize(720, 1280);
        auto& eye = CreateObject("camera");
        eye.GetTransform().SetPosition(Vec3(0, 0, -10));
        camera = eye.AddComponent<Norix::Camera>();
    }

    // Each call makes a separate object, so a batch of several instances can come only from the
    // builder joining them. The material is held by pointer and shared between calls.
    MeshRenderer& Place(PrimitiveType type, Material* material, Vec3 position, Vec3 scale = Vec3(1.0f)) {
        auto& object = CreateObject("thing");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetLocalScale(scale);
        auto* renderer = object.AddComponent<MeshRenderer>();
        renderer->SetMesh(type);
        renderer->SetMaterial(material);
        return *renderer;
    }

    // The returned reference is to the fixture's one list, which the next Build overwrites: check
    // a result before building again, as older references then show the newer frame.
    const Norix::DrawList& Build(QualityLevel quality = QualityLevel::High) {
        builder.SetQuality(Norix::RenderQuality::For(quality));
        // The main camera is looked up at each build, so disabling the fixture's camera builds a
        // frame without one.
        builder.Build(Norix::RenderWorld::Of(GetEngine()), Norix::Camera::Main(), list);
        return list;
    }

    Norix::Camera* camera = nullptr;
    Norix::DrawListBuilder builder;
    Norix::DrawList list;
    // Two opaque materials and two transparent ones, so tests can vary the material while the mesh
    // stays the same and the other way round.
    Material red{"red", Color{1, 0, 0, 1}};
    Material blue{"blue", Color{0, 0, 1, 1}};
    Material glass{"glass", Color{1, 1, 1, 0.5f}, MaterialRenderMode::Transparent};
    Material smoke{"smoke", Color{0.2f, 0.2f, 0.2f, 0.3f}, MaterialRenderMode::Transparent};
};

// The three groups share a mesh or a material in pairs but not both: red and blue boxes have one
// mesh, red boxes and red cylinders one material. Joining by either alone would give two batches.
TEST_F(DrawListBuilderTest, OneBatchPerMeshAndMaterial) {
    for (int i = 0; i < 5; ++i)
        Place(PrimitiveType::Box, &red, Vec3(0.5f * i, 0, 0));
    for (int i = 0; i < 3; ++i)
        Place(PrimitiveType::Box, &blue, Vec3(i, 1, 0));
    for (int i = 0; i < 2; ++i)
        Place(PrimitiveType::Cylinder, &red, Vec3(i, 2, 0));

    const auto& built = Build();
    ASSERT_EQ(built.opaque.size(), 3u);
    EXPECT_EQ(built.DrawCallCount(), 3u);
    // The batches come in the order in which their first renderers were placed.
    EXPECT_EQ(built.opaque[0].material, &red);
    EXPECT_EQ(built.opaque[0].mesh, Norix::PrimitiveMesh::Get(PrimitiveType::Box));
    EXPECT_EQ(built.opaque[0].instances.size(), 5u);
    EXPECT_EQ(built.opaque[1].material, &blue);
    EXPECT_EQ(built.opaque[1].instances.size(), 3u);
    EXPECT_EQ(built.opaque[2].mesh, Norix::PrimitiveMesh::Get(PrimitiveType::Cylinder));
    EXPECT_EQ(built.opaque[2].instances.size(), 2u);
    EXPECT_EQ(built.InstanceCount(), 10u);
    // Instances carry their world placement.
    EXPECT_FLOAT_EQ(built.opaque[0].instances[4].model[3].x, 2.0f);
}

// Glass is placed out of depth order, and smoke after it but farther away, so neither the batches
// nor the instances can pass by keeping the order of placement.
TEST_F(DrawListBuilderTest, TransparentBatchesFollowOpaqueOnesFarToNear) {
    Place(PrimitiveType::Box, &glass, Vec3(0, 0, 2));
    Place(PrimitiveType::Box, &glass, Vec3(0, 0, 20));
    Place(PrimitiveType::Box, &glass, Vec3(0, 0, 8));
    Place(PrimitiveType::Sphere, &smoke, Vec3(1, 0, 30));
    Place(PrimitiveType::Box, &red, Vec3(0, 0, 0));

    const auto& built = Build();
    ASSERT_EQ(built.opaque.size(), 1u);
    EXPECT_EQ(built.opaque[0].material, &red);
    ASSERT_EQ(built.transparent.size(), 2u);
    EXPECT_EQ(built.transparent[0].material, &smoke);  // its instance lies farthest
    // Depths from the camera are the z values plus 10, so these three lie at 30, 18 and 12.
    // Blending needs the far ones drawn first.
    const auto& instances = built.transparent[1].instances;
    ASSERT_EQ(instances.size(), 3u);
    EXPECT_FLOAT_EQ(instances[0].model[3].z, 20.0f);
    EXPECT_FLOAT_EQ(instances[1].model[3].z, 8.0f);
    EXPECT_FLOAT_EQ(instances[2].model[3].z, 2.0f);
    EXPECT_FLOAT_EQ(built.transparent[1].color.a, 0.5f);
}

TEST_F(DrawListBuilderTest, FrustumCullingLeavesOutWhatTheCameraCannotSee) {
    struct Case {
        const char* name;
        Vec3 position;
        bool visible;
    };
    // At depth 15 the view reaches 15 * 0.5774 = 8.66 up and 8.66 * 0.5625 = 4.87 to the side. The
    // box on the left edge has its centre 0.4 outside, but its half width of 0.5 still reaches 0.1
    // into view. The one above the top starts 0.7 beyond the edge at its centre's depth.
    const Case cases[] = {
        {"in front", Vec3(0, 0, 5), true},
        {"behind the camera", Vec3(0, 0, -20), false},
        {"beyond the far plane", Vec3(0, 0, 1200), false},
        {"far off to the side", Vec3(50, 0, 5), false},
        {"overlapping the left edge", Vec3(-(15.0f * 0.5774f * 0.5625f) - 0.4f, 0, 5), true},
        {"above the top edge", Vec3(0, 15.0f * 0.5774f + 1.2f, 5), false},
    };
    for (const Case& c : cases) {
        MeshRenderer& renderer = Place(PrimitiveType::Box, &red, c.position);
        const auto& built = Build();
        EXPECT_EQ(built.visibleRenderers, c.visible ? 1u : 0u) << c.name;
        // Culled renderers are counted too, which tells one that was tested and rejected from one
        // that was not considered.
        EXPECT_EQ(built.culledRenderers, c.visible ? 0u : 1u) << c.name;
        EXPECT_EQ(built.InstanceCount(), c.visible ? 1u : 0u) << c.name;
        // Removed so that the next case counts a single renderer again.
        Norix::Destroy(&renderer.GetSceneObject());
    }
}

TEST_F(DrawListBuilderTest, OnlyActiveEnabledRenderersDraw) {
    MeshRenderer& a = Place(PrimitiveType::Box, &red, Vec3(0, 0, 0));
    MeshRenderer& b = Place(PrimitiveType::Box, &red, Vec3(1, 0, 0));
    MeshRenderer& c = Place(PrimitiveType::Box, &red, Vec3(2, 0, 0));
    // Two ways to hide a renderer: its component is disabled, or the object that carries it is
    // inactive. Either is enough, which leaves one of the three.
    a.SetEnabled(false);
    b.GetSceneObject().SetActive(false);
    EXPECT_EQ(Build().InstanceCount(), 1u);
    Norix::Destroy(&c.GetSceneObject());
    EXPECT_EQ(Build().InstanceCount(), 0u);
    // Undoing each of them brings the renderer back into the same batch, while the destroyed one
    // stays away.
    a.SetEnabled(true);
    b.GetSceneObject().SetActive(true);
    const auto& built = Build();
    ASSERT_EQ(built.InstanceCount(), 2u);
    EXPECT_EQ(built.opaque[0].instances.size(), 2u);
}

TEST_F(DrawListBuilderTest, SharedMaterialColourTintsEveryRendererAndADestroyedOneFallsBack) {
    auto heated = std::make_unique<Material>("crusher", Color{0.5f, 0.5f, 0.5f, 1.0f});
    Place(PrimitiveType::Cylinder, heated.get(), Vec3(0, 0, 0));
    Place(PrimitiveType::Cylinder, heated.get(), Vec3(1, 0, 0));
    // A build before the change, so a colour kept from an earlier frame would show up in the next
    // one.
    Build();
    heated->SetColor(Color{1.0f, 0.3f, 0.1f, 1.0f});
    const auto& built = Build();
    ASSERT_EQ(built.opaque.size(), 1u);
    EXPECT_EQ(built.opaque[0].color, (Color{1.0f, 0.3f, 0.1f, 1.0f}));
    EXPECT_EQ(built.opaque[0].instances.size(), 2u);

    // Destroyed while two renderers still point at it. The unique_ptr keeps the storage until the
    // test ends, and the renderers have to fall back to the default material without being told.
    Norix::Destroy(heated.get());
    const auto& fallback = Build();
    ASSERT_EQ(fallback.opaque.size(), 1u);
    EXPECT_EQ(fallback.opaque[0].material, &MeshRenderer::DefaultMaterial());
    EXPECT_EQ(fallback.opaque[0].color, MeshRenderer::DefaultMaterial().GetColor());
}

TEST_F(DrawListBuilderTest, CarriesTheCameraAndTheLight) {
    camera->backgroundColor = Color{0.1f, 0.2f, 0.3f, 1.0f};
    const auto& unlit = Build();
    EXPECT_TRUE(unlit.hasCamera);
    EXPECT_EQ(unlit.clearColor, camera->backgroundColor);
    EXPECT_EQ(unlit.lightColor, (Color{0, 0, 0, 1}));  // without a light surfaces show their plain colour
    EXPECT_EQ(unlit.ambientColor, (Color{1, 1, 1, 1}));

    auto& sun = CreateObject("sun");
    // Turning 90 degrees about X points the light's forward axis straight down, hence a direction
    // of -1 in y.
    sun.GetTransform().SetEulerAngles(Vec3(90, 0, 0));
    auto* light = sun.AddComponent<Norix::Light>();
    light->color = Color{1.0f, 0.5f, 0.5f, 1.0f};
    light->intensity = 2.0f;
    const auto& lit = Build();
    EXPECT_NEAR(lit.lightDirection.y, -1.0f, 1e-5f);
    // The intensity is multiplied into the colour, 0.5 * 2 = 1, but not into alpha. Values above 1
    // are kept, not clamped.
    EXPECT_EQ(lit.lightColor, (Color{2.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(lit.ambientColor, light->ambientColor);

    // Without a main camera the frame is still built, but it is marked as having none and holds no
    // draw calls.
    camera->SetEnabled(false);
    const auto& none = Build();
    EXPECT_FALSE(none.hasCamera);
    EXPECT_EQ(none.DrawCallCount(), 0u);
}

// Many batches, frame after frame, with renderers coming and going: each batch still gathers exactly its own.
TEST_F(DrawListBuilderTest, ManyBatchesStaySeparateAcrossFrames) {
    std::vector<std::unique_ptr<Material>> materials;
    for (int i = 0; i < 150; ++i)
        materials.push_back(std::make_unique<Material>("m", Color{}));
    std::vector<MeshRenderer*> renderers;
    for (int i = 0; i < 600; ++i) {
        // The mesh changes every 150 renderers while the material repeats every 150, so renderer i
        // and renderer i + 300 share both. That gives 300 pairs: number 20 and number 320 are both
        // boxes with material 20.
        const auto type = i / 150 % 2 == 0 ? PrimitiveType::Box : PrimitiveType::Sphere;
        // x stays within 0 to 2.7 and y within -3 to 2.9, well inside the view at depth 15, so
        // culling does not disturb the counts.
        renderers.push_back(&Place(type, materials[static_cast<std::size_t>(i % 150)].get(),
                                   Vec3(static_cast<float>(i % 10) * 0.3f, static_cast<float>(i / 10) * 0.1f - 3.0f, 5)));
    }
    for (int frame = 0; frame < 3; ++frame) {
        // The first two frames are alike, to check that reused batches start empty. The third
        // switches off the later half, which takes one renderer from each pair and leaves no batch
        // without instances.
        if (frame == 2) {
            for (std::size_t i = 300; i < 600; ++i)
                renderers[i]->SetEnabled(false);
        }
        const auto& built = Build();
        ASSERT_EQ(built.opaque.size(), 300u) << "frame " << frame;
        // The total is checked next to the size of each batch, so an instance lost or gathered
        // twice shows up in either.
        std::size_t instances = 0;
        for (const auto& batch : built.opaque) {
            instances += batch.instances.size();
            EXPECT_EQ(batch.instances.size(), frame == 2 ? 1u : 2u);  // the second of each pair is off
        }
        EXPECT_EQ(instances, frame == 2 ? 300u : 600u);
    }
}

// The sun's shadow and the sky in the draw list, seen as the levels see them: from above and behind the origin,
// looking down at it, under a sun 50 degrees up.
class ShadowAndSkyTest : public DrawListBuilderTest {
protected:
    void SetUp() override {
        // The base class makes the camera that is moved here, so it has to run first.
        DrawListBuilderTest::SetUp();
        camera->GetTransform().SetPosition(Vec3(0, 12, -10));
        // Set after the position, since the direction to the origin depends on where the camera
        // stands. It looks about 50 degrees down, so even the top edge of the view, 30 degrees
        // higher, stays below the horizon.
        camera->GetTransform().LookAt(Vec3(0, 0, 0));
        auto& sun = CreateObject("sun");
        sun.GetTransform().SetEulerAngles(Vec3(50, -30, 0));
        light = sun.AddComponent<Norix::Light>();
    }

    Norix::Light* light = nullptr;
};

// Casting is decided apart from drawing: an object may be drawn without casting, or cast without
// being drawn. The scene has both kinds, and the two counts at the end tell them apart.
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
    // Casters are grouped by mesh alone, since drawing depth needs no colour.
    ASSERT_EQ(built.shadow.casters.size(), 2u);
    EXPECT_EQ(built.shadow.casters[0].mesh, Norix::PrimitiveMesh::Get(PrimitiveType::Box));
    EXPECT_EQ(built.shadow.casters[0].models.size(), 3u);  // both materials share the depth-only batch
    // Round meshes cast through a coarser copy of the same size.
    const auto& cylinder = Norix::PrimitiveMesh::Get(PrimitiveType::Cylinder);
    const auto& proxy = built.shadow.casters[1].mesh;
    EXPECT_EQ(proxy, Norix::PrimitiveMesh::ShadowProxy(cylinder));
    // At least half the triangles are saved, while the equal extents below keep the shadow as wide
    // and as high as the object.
    EXPECT_LE(proxy->TriangleCount() * 2, cylinder->TriangleCount());
    EXPECT_NEAR(proxy->LocalBounds().extents.x, cylinder->LocalBounds().extents.x, 1e-6f);
    EXPECT_NEAR(proxy->LocalBounds().extents.y, cylinder->LocalBounds().extents.y, 1e-6f);
    // Three boxes and the cylinder. The tall box stands behind the camera, but the sun carries its
    // top 12 / tan(50) * cos(30) = 8.7 along z, so its front edge at z = -13 throws a shadow to
    // about z = -4.3, past the nearest visible ground at about z = -7.9.
    EXPECT_EQ(built.ShadowCasterCount(), 4u);
    // Models keep the order of placement, so the third one is the tall box.
    EXPECT_NEAR(built.shadow.casters[0].models[2][3].z, -14.0f, 1e-5f);
    // The tall one casts but is not drawn in the view.
    EXPECT_EQ(built.InstanceCount(), 5u);
    // The tall box and the one at z = 300 are culled from the view, although the first of them
    // casts.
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
    // The quality sets the method and the map's size, and the light can lower the filter: hard
    // shadows take the nearest sample even at high quality. At low quality there is no map, so its
    // size is 0.
    const Case cases[] = {
        {"soft at high", LightShadows::Soft, QualityLevel::High, true, ShadowMethod::Map, 2048, ShadowFilter::Smooth},
        {"soft at medium", LightShadows::Soft, QualityLevel::Medium, true, ShadowMethod::Map, 1024,
         ShadowFilter::Bilinear},
        {"hard at high", LightShadows::Hard, QualityLevel::High, true, ShadowMethod::Map, 2048, ShadowFilter::Nearest},
        {"soft at low", LightShadows::Soft, QualityLevel::Low, true, ShadowMethod::Projected, 0,
         ShadowFilter::Nearest},
        {"none", LightShadows::None, QualityLevel::High, false, ShadowMethod::Projected, 0, ShadowFilter::Nearest},
    };
    // A caster is needed, or an empty list would not tell enabled shadows from disabled ones.
    Place(PrimitiveType::Box, &red, Vec3(0, 0.5f, 2));
    for (const Case& c : cases) {
        light->shadows = c.shadows;
        const auto& built = Build(c.level);
        EXPECT_EQ(built.shadow.enabled, c.enabled) << c.name;
        EXPECT_EQ(built.shadow.casters.empty(), !c.enabled) << c.name;
        // With shadows off the method, size and filter have no effect, so that row's values are
        // not compared.
        if (!c.enabled)
            continue;
        EXPECT_EQ(built.shadow.method, c.method) << c.name;
        EXPECT_EQ(built.shadow.mapSize, c.mapSize) << c.name;
        // The filter describes how a map is sampled; a projected shadow has no map to sample.
        if (c.method == ShadowMethod::Map) {
            EXPECT_EQ(built.shadow.filter, c.filter) << c.name;
        }
    }
}

TEST_F(ShadowAndSkyTest, NoShadowWithoutStrengthOrFromASunAtTheHorizon) {
    Place(PrimitiveType::Box, &red, Vec3(0, 0.5f, 2));
    light->shadowStrength = 0.0f;
    EXPECT_FALSE(Build().shadow.enabled);
    // Strength is restored before the angles are tried, so the refusals that follow come from the
    // sun's direction alone.
    light->shadowStrength = 0.7f;
    // A light this low would stretch shadows to about 1 / tan(3) = 19 times the height of what
    // casts them.
    light->GetTransform().SetEulerAngles(Vec3(3, 0, 0));  // barely above the horizon
    EXPECT_FALSE(Build().shadow.enabled);
    light->GetTransform().SetEulerAngles(Vec3(-40, 0, 0));  // shining upwards
    EXPECT_FALSE(Build().shadow.enabled);
    // The same light at a usual angle casts again, so a refusal does not stick.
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
    // The shade is the light left in shadow divided by the full light, per channel: (ambient + (1
    // - strength) * sun) / (ambient + sun). With a sun of 0.5 at full strength, green keeps 0.25
    // of 0.75. Low quality is asked for because that is the level that projects shadows.
    const Color full = Build(QualityLevel::Low).shadow.groundShade;
    EXPECT_NEAR(full.r, 0.5f / 1.0f, 1e-5f);
    EXPECT_NEAR(full.g, 0.25f / 0.75f, 1e-5f);
    EXPECT_NEAR(full.b, 0.0f, 1e-5f);
    light->shadowStrength = 0.5f;
    // Half the sun now gets through, adding 0.25 to each channel: red is 0.75 / 1 and blue 0.25 /
    // 0.5.
    const Color half = Build(QualityLevel::Low).shadow.groundShade;
    EXPECT_NEAR(half.r, 0.75f, 1e-5f);
    EXPECT_NEAR(half.b, 0.5f, 1e-5f);
}

TEST_F(ShadowAndSkyTest, ShadowsFadeOutOverTheLastFifthOfTheirDistance) {
    light->shadowDistance = 50.0f;
    Place(PrimitiveType::Box, &red, Vec3(0, 0.5f, 2));
    // A slope and an offset, to be clamped by whoever uses them. Over the last 10 of 50 units the
    // line falls from 1 to 0, so the slope is -0.1 and the offset 5: depth 45 gives 0.5, and depth
    // 10 gives 4, which clamps to full shadow.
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
    // The horizon's colour replaces the camera's background while a sky is enabled.
    EXPECT_EQ(built.clearColor, sky->horizonColor);
    // Fog grows linearly from its start to its end: a slope of 1 / 80 and an offset of -0.5, so
    // depth 80 is half fogged.
    const Norix::Vec2 fog = built.sky.FogLine();
    EXPECT_NEAR(40.0f * fog.x + fog.y, 0.0f, 1e-5f);
    EXPECT_NEAR(80.0f * fog.x + fog.y, 0.5f, 1e-5f);
    EXPECT_NEAR(120.0f * fog.x + fog.y, 1.0f, 1e-5f);

    sky->fogEnd = 10.0f;  // before its start: kept just beyond it, never dividing by zero
    const Norix::Vec2 steep = Build().sky.FogLine();
    EXPECT_TRUE(std::isfinite(steep.x));
    // The end is moved to within 0.01 of the start, so fog is complete almost as soon as it
    // begins.
    EXPECT_GE(40.01f * steep.x + steep.y, 1.0f);

    sky->SetEnabled(false);
    const auto& clear = Build();
    EXPECT_FALSE(clear.sky.enabled);
    // A zero slope and offset give no fog at any depth.
    EXPECT_EQ(clear.sky.FogLine(), Norix::Vec2(0.0f));
    EXPECT_EQ(clear.clearColor, Norix::Camera::Main()->backgroundColor);
}

// Where one opaque ground plane fills the whole view no pixel can show the sky, so it is not drawn.
TEST_F(ShadowAndSkyTest, TheSkyIsLeftOutWhereTheGroundFillsTheView) {
    CreateObject("sky").AddComponent<Norix::Sky>();
    struct Case {
        const char* name;
        Vec3 position, scale, euler;
        Material* material;
        bool skyInView;
    };
    // Blended over what lies behind it, so it cannot hide the sky however large it is.
    Material clear{"clear", Color{1, 1, 1, 0.5f}, MaterialRenderMode::Transparent};
    // Each of the last four rows breaks one condition for leaving the sky out: the ground has to
    // cover the view's full width, be opaque, have no edge in sight and lie below the camera.
    const Case cases[] = {
        {"a field far wider than the view", Vec3(0, 0, 30), Vec3(100, 1, 100), Vec3(0), &red, false},
        {"a field the view reaches past", Vec3(0, 0, 30), Vec3(6, 1, 100), Vec3(0), &red, true},
        {"a see-through field", Vec3(0, 0, 30), Vec3(100, 1, 100), Vec3(0), &clear, true},
        {"a field turned so its edge shows", Vec3(30, 0, 30), Vec3(60, 1, 100), Vec3(0, 40, 0), &red, true},
        {"a field above the camera", Vec3(0, 20, 30), Vec3(100, 1, 100), Vec3(0), &red, true},
    };
    for (const Case& c : cases) {
        MeshRenderer& field = Place(PrimitiveType::Plane, c.material, c.position, c.scale);
        // Place sets position and scale but no rotation, so the turn is applied afterwards.
        field.GetTransform().SetEulerAngles(c.euler);
        EXPECT_EQ(Build().sky.inView, c.skyInView) << c.name;
        // One field at a time, or an earlier one could cover the view for the next case.
        Norix::Destroy(&field.GetSceneObject());
    }
    // From 12 up, the top edge of the view looks about 20 degrees down and meets the ground near z
    // = 22.6, well inside this field. The sky comes back below through the camera's turn alone.
    Place(PrimitiveType::Plane, &red, Vec3(0, 0, 30), Vec3(100, 1, 100));
    // The target is as high as the camera, so the upper half of the view looks above the horizon,
    // where no ground plane can cover it however wide it is.
    camera->GetTransform().LookAt(Vec3(0, 12, 20));  // level: the horizon is in view
    EXPECT_TRUE(Build().sky.inView);
}

// Particle systems go through the same builder as mesh renderers, so their particles are expected
// to appear as ordinary batches and instances.
class ParticleDrawingTest : public DrawListBuilderTest {
protected:
    // Four particles at `position`, half a unit across, orange, drawn by a renderer in `mode`.
    Norix::ParticleSystemRenderer& Burst(Vec3 position, Norix::ParticleRenderMode mode,
                                         const char* mesh = "") {
        auto& object = CreateObject("chips");
        object.GetTransform().SetPosition(position);
        auto* system = object.AddComponent<Norix::ParticleSystem>();
        // Nothing starts by itself: the particles are those of the explicit Emit below, so their
        // number is known.
        system->main.playOnAwake = false;
        // With no speed, and the shape switched off below, the particles stay at the object's
        // position, where the tests look for them.
        system->main.startSpeed = 0.0f;
        system->main.startSize = 0.5f;
        system->main.startColor = Color{1.0f, 0.5f, 0.0f, 1.0f};
        system->shape.enabled = false;
        system->Emit(4);
        auto* renderer = object.AddComponent<Norix::ParticleSystemRenderer>();
        // As a data file sets it up: the mesh by name, the material by reference.
        const Norix::Json fields = {
            {"renderMode", static_cast<int>(mode)}, {"mesh", mesh}, {"material", {{"asset", "red"}}}};
        Norix::JsonFieldReader reader(fields);
        // Any reference in the fields resolves to the fixture's red material, whatever asset it
        // names. The handler has to be set before the fields are visited, since the reader calls
        // it on the way.
        reader.SetReferenceHandler([this](const std::string&, const Norix::Json&,
                                          const Norix::ReferenceBinding& binding) { binding.Set(&red); });
        renderer->VisitFields(reader);
        return *renderer;
    }
};

TEST_F(ParticleDrawingTest, ParticlesDrawAsTheirMeshScaledAndTintedInOneBatch) {
    Burst(Vec3(0, 0, 5), Norix::ParticleRenderMode::Mesh, "Sphere");
    Burst(Vec3(1, 0, 5), Norix::ParticleRenderMode::Mesh, "Sphere");
    const auto& built = Build();
    ASSERT_EQ(built.opaque.size(), 1u);
    const auto& batch = built.opaque[0];
    EXPECT_EQ(batch.mesh, Norix::PrimitiveMesh::Get(PrimitiveType::Sphere));
    EXPECT_EQ(batch.material, &red);
    // Two systems of four particles share mesh and material, so they join in one batch, while the
    // visible count below goes by renderer and stays at 2.
    ASSERT_EQ(batch.instances.size(), 8u);
    EXPECT_EQ(built.visibleRenderers, 2u);
    for (const auto& instance : batch.instances) {
        // The colour travels with each instance, so particles of different colours could still
        // share a batch and its material.
        EXPECT_EQ(instance.tint, (Color{1.0f, 0.5f, 0.0f, 1.0f}));
        EXPECT_NEAR(glm::length(Vec3(instance.model[0])), 0.5f, 1e-5f);  // scaled by the particle's size
        EXPECT_NEAR(instance.model[3].z, 5.0f, 1e-5f);
    }
}

TEST_F(ParticleDrawingTest, BillboardsFaceTheCamera) {
    // Turned about two axes, so a quad left aligned with the world would not pass.
    camera->GetTransform().SetEulerAngles(Vec3(20, 10, 0));
    Burst(Vec3(0, -3, 5), Norix::ParticleRenderMode::Billboard);
    const auto& built = Build();
    ASSERT_EQ(built.opaque.size(), 1u);
    EXPECT_EQ(built.opaque[0].mesh, Norix::PrimitiveMesh::Get(PrimitiveType::Quad));
    // The quad's face (-Z) turns towards the camera: its +Z axis runs along the camera's forward.
    const Vec3 axis = glm::normalize(Vec3(built.opaque[0].instances[0].model[2]));
    // Both vectors have length 1, the axis after normalizing away the particle's size, so a dot
    // product of 1 means they point the same way.
    EXPECT_NEAR(glm::dot(axis, camera->GetTransform().Forward()), 1.0f, 1e-5f);
}

// Three reasons for not drawing, told apart by what they leave behind: the disabled one leaves
// nothing, the one behind the camera is counted as culled, and the one without a mesh logs a
// warning.
TEST_F(ParticleDrawingTest, HiddenCulledAndMeshlessSystemsDrawNothing) {
    Norix::ParticleSystemRenderer& disabled = Burst(Vec3(0, 0, 5), Norix::ParticleRenderMode::Mesh, "Box");
    disabled.SetEnabled(false);
    Burst(Vec3(0, 0, -30), Norix::ParticleRenderMode::Mesh, "Box");  // behind the camera
    Burst(Vec3(0, 0, 5), Norix::ParticleRenderMode::Mesh, "Teapot");
    // Built twice so that the single warning expected below shows it is given once, not every
    // frame.
    Build();
    const auto& built = Build();
    EXPECT_EQ(built.InstanceCount(), 0u);
    // The disabled renderer and the one without a mesh are passed over before culling, so neither
    // adds to this count.
    EXPECT_EQ(built.culledRenderers, 1u);
    EXPECT_EQ(Logs().Count(
                  Norix::LogLevel::Warning,
                  "Particle renderer on \"chips\" has no mesh (\"Teapot\" is not a mesh); its particles are "
                  "not drawn"),
              1u);
}

}  // namespace
