// A particle effect as level data describes it: the field names and nesting of the system and its renderer.
#include <gtest/gtest.h>

#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/particles/ParticleTypes.h"
#include "engine/scene/JsonFieldReader.h"
#include "engine/scene/TypeRegistry.h"
#include "tests/engine/particles/ParticleFixture.h"

using namespace Norix;

namespace {

// Parses JSON text, hands a `JsonFieldReader` over it to a component's `VisitFields`, and compares
// the component's fields with the text. The first test goes on to activate the system it has just
// filled, so the values are also seen at work in a simulation. The others cover the renderer's
// fields, the path carried by a read error, and creation of both components from the type
// registry. Reading comes before activation because the fixture hands out systems on inactive
// objects.
class ParticleDataTest : public NorixTest::ParticleFixture {};

TEST_F(ParticleDataTest, ReadsEveryModuleFromData) {
    const Json data = JsonFieldReader::Parse(R"({
        "main": {"duration": 2, "looping": false, "startLifetime": 1.5, "startSpeed": 4, "startSize": 0.5,
                 "startColor": {"r": 1, "g": 0.5, "b": 0.25, "a": 1}, "gravityModifier": -0.5,
                 "maxParticles": 64, "playOnAwake": true, "randomSeed": 3, "startSpeedSpread": 0.25,
                 "startSizeSpread": 0.5},
        "emission": {"enabled": true, "rateOverTime": 0,
                     "bursts": [{"time": 0, "count": 12, "cycles": 2, "repeatInterval": 0.1}]},
        "shape": {"enabled": true, "shapeType": 1, "radius": 0.5, "angle": 30,
                  "boxSize": {"x": 1, "y": 2, "z": 3}},
        "collision": {"enabled": true, "worldPlanes": [{"x": 0, "y": 1, "z": 0, "w": 0}], "dampen": 0.1,
                      "bounce": 0.3, "lifetimeLoss": 0.2, "radiusScale": 0.5},
        "overLifetime": {"enabled": true, "endSize": 3, "endAlpha": 0, "drag": 1.5}
    })");
    // The fixture presets a duration and lifetime of 10 and a rate of 0, so finding 2 and 1.5
    // below proves that the data replaced values already there.
    ParticleSystem& system = MakeSystem([](ParticleSystem&) {});
    JsonFieldReader reader(data);
    system.VisitFields(reader);
    EXPECT_FLOAT_EQ(system.main.duration, 2.0f);
    EXPECT_FALSE(system.main.looping);
    EXPECT_FLOAT_EQ(system.main.startLifetime, 1.5f);
    EXPECT_FLOAT_EQ(system.main.startSize, 0.5f);
    EXPECT_EQ(system.main.startColor, (Color{1.0f, 0.5f, 0.25f, 1.0f}));
    EXPECT_EQ(system.main.maxParticles, 64);
    EXPECT_EQ(system.main.randomSeed, 3);
    EXPECT_FLOAT_EQ(system.main.gravityModifier, -0.5f);
    EXPECT_FLOAT_EQ(system.main.startSpeedSpread, 0.25f);
    EXPECT_FLOAT_EQ(system.main.startSizeSpread, 0.5f);
    ASSERT_EQ(system.emission.bursts.size(), 1u);
    EXPECT_EQ(system.emission.bursts[0].count, 12);
    EXPECT_EQ(system.emission.bursts[0].cycles, 2);
    EXPECT_EQ(system.shape.shapeType, ParticleShapeType::Hemisphere);
    EXPECT_EQ(system.shape.boxSize, Vec3(1, 2, 3));
    ASSERT_EQ(system.collision.worldPlanes.size(), 1u);
    EXPECT_EQ(system.collision.worldPlanes[0], Vec4(0, 1, 0, 0));
    EXPECT_FLOAT_EQ(system.collision.lifetimeLoss, 0.2f);
    EXPECT_FLOAT_EQ(system.collision.radiusScale, 0.5f);
    EXPECT_TRUE(system.overLifetime.enabled);
    EXPECT_FLOAT_EQ(system.overLifetime.endSize, 3.0f);
    EXPECT_FLOAT_EQ(system.overLifetime.endAlpha, 0.0f);
    EXPECT_FLOAT_EQ(system.overLifetime.drag, 1.5f);

    // Activation has to follow the read: `playOnAwake` and the burst at time 0 must be in place
    // when the system starts.
    ActivateInFrame(system);
    StepFrames(5);
    // With a rate of 0 the particles come from the burst alone: 12 per cycle over 2 cycles, 0.1
    // apart, makes 24, well below the limit of 64.
    EXPECT_EQ(system.ParticleCount(), 24u);
    // The plane (0, 1, 0, 0) is the ground at y = 0. A particle's collision radius is half its
    // size times the `radiusScale` of 0.5, so a particle of size 0.5 keeps its centre at 0.125 or
    // higher, less a small rounding allowance.
    for (const Particle& p : system.Particles())
        EXPECT_GE(p.position.y, p.size * 0.25f - 1e-4f);
}

TEST_F(ParticleDataTest, RendererReadsItsModeAndMeshName) {
    auto* renderer = CreateObject("effect").AddComponent<ParticleSystemRenderer>();
    const Json data = JsonFieldReader::Parse(R"({"renderMode": 1, "mesh": "Box"})");
    JsonFieldReader reader(data);
    renderer->VisitFields(reader);
    EXPECT_EQ(renderer->renderMode, ParticleRenderMode::Mesh);
    EXPECT_EQ(renderer->MeshName(), "Box");
    // Reading stores the mesh name without resolving it, so the mesh itself is still null here.
    EXPECT_EQ(renderer->GetMesh(), nullptr);
    EXPECT_EQ(renderer->GetMaterial(), nullptr);
}

TEST_F(ParticleDataTest, WrongKindOfValueNamesTheField) {
    ParticleSystem& system = MakeSystem([](ParticleSystem&) {});
    // A string stands where a number belongs, three levels down and inside an array, so the
    // reported path has to join object keys and an array index.
    const Json data = JsonFieldReader::Parse(R"({"emission": {"bursts": [{"count": "many"}]}})");
    JsonFieldReader reader(data);
    try {
        system.VisitFields(reader);
        FAIL() << "no error";
    } catch (const DataError& error) {
        EXPECT_EQ(error.Path(), "emission.bursts[0].count");
    }
}

TEST_F(ParticleDataTest, DataFilesCreateBothComponentsByTheirTypeNames) {
    // Registering twice must be harmless: both names still create their components, and the log
    // check at the end shows that the repeat raised no error.
    RegisterParticleTypes();
    RegisterParticleTypes();
    const TypeRegistry& registry = TypeRegistry::Instance();
    EXPECT_NE(dynamic_cast<ParticleSystem*>(registry.CreateComponent("Norix.ParticleSystem").get()), nullptr);
    EXPECT_NE(
        dynamic_cast<ParticleSystemRenderer*>(registry.CreateComponent("Norix.ParticleSystemRenderer").get()),
        nullptr);
    EXPECT_TRUE(Logs().Messages(LogLevel::Error).empty());
}

}  // namespace
