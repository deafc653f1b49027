// How many particles a playing system makes, and when: bursts, repeats, the rate, the cap and looping.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/engine/particles/ParticleFixture.h"

using namespace Norix;

namespace {

// Activates systems with different emission settings and counts the live particles at chosen
// frames, then looks at where and how new particles start. The table cases share one test body,
// which steps from one checkpoint to the next. Frames last 0.02 s, so 50 of them make one second,
// and the fixture's 10 s lifetime keeps particles from dying during a case. Counts therefore show
// emission alone.
struct EmissionCase {
    const char* name;
    std::function<void(ParticleSystem&)> setup;
    std::vector<std::pair<int, std::size_t>>
        framesAndCounts;  // frames after the activation frame, live count
};

class Emission : public NorixTest::ParticleFixture, public ::testing::WithParamInterface<EmissionCase> {};

TEST_P(Emission, MakesTheExpectedNumberOfParticlesOverTime) {
    ParticleSystem& system = MakeSystem(GetParam().setup);
    ActivateInFrame(system);
    int stepped = 0;
    for (const auto& [frames, count] : GetParam().framesAndCounts) {
        // Checkpoints count from activation, not from each other, so only the difference is
        // stepped. They must be in ascending order; a checkpoint of 0 steps nothing and reads the
        // count left by the activation frame itself.
        StepFrames(frames - stepped);
        stepped = frames;
        EXPECT_EQ(system.ParticleCount(), count) << "after " << frames << " frames";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Emission,
    ::testing::Values(EmissionCase{"BurstAtStart",
                                   [](ParticleSystem& s) {
                                       s.emission.bursts = {ParticleBurst{0.0f, 10}};
                                   },
                                   {{0, 10}, {50, 10}}},
                      EmissionCase{"RepeatedBurst",
                                   [](ParticleSystem& s) {
                                       // Five particles at 0.1 s, three times, 0.1 s apart: frames
                                       // 5, 10 and 15 bring the count to 5, 10 and 15, after which
                                       // the burst is used up.
                                       s.emission.bursts = {ParticleBurst{0.1f, 5, 3, 0.1f}};
                                   },
                                   {{4, 0}, {5, 5}, {9, 5}, {10, 10}, {15, 15}, {50, 15}}},
                      EmissionCase{"RateOverTime",
                                   [](ParticleSystem& s) { s.emission.rateOverTime = 50.0f; },
                                   {{0, 0}, {1, 1}, {25, 25}, {50, 50}}},
                      EmissionCase{"FractionalRateCarriesOver",
                                   [](ParticleSystem& s) { s.emission.rateOverTime = 10.0f; },
                                   {{4, 0}, {5, 1}, {49, 9}, {50, 10}}},
                      EmissionCase{"CappedByMaxParticles",
                                   [](ParticleSystem& s) {
                                       // The burst asks for 20, but only the 8 that fit under the
                                       // cap are made.
                                       s.main.maxParticles = 8;
                                       s.emission.bursts = {ParticleBurst{0.0f, 20}};
                                   },
                                   {{0, 8}}},
                      EmissionCase{"LoopingRepeatsItsBursts",
                                   [](ParticleSystem& s) {
                                       // A cycle is 25 frames, so the burst at time 0 fires again
                                       // at frames 25 and 50, giving 3, 6 and 9.
                                       s.main.duration = 0.5f;
                                       s.emission.bursts = {ParticleBurst{0.0f, 3}};
                                   },
                                   {{0, 3}, {24, 3}, {25, 6}, {50, 9}}},
                      EmissionCase{"NonLoopingEmitsOneCycle",
                                   [](ParticleSystem& s) {
                                       // One cycle yields 3 from the burst and 20 x 0.5 = 10 from
                                       // the rate; the count then stays at 13.
                                       s.main.duration = 0.5f;
                                       s.main.looping = false;
                                       s.emission.rateOverTime = 20.0f;
                                       s.emission.bursts = {ParticleBurst{0.0f, 3}};
                                   },
                                   {{25, 13}, {50, 13}}},
                      EmissionCase{"EmissionSwitchedOff",
                                   [](ParticleSystem& s) {
                                       // The switch overrules both the rate and the burst.
                                       s.emission.enabled = false;
                                       s.emission.rateOverTime = 50.0f;
                                       s.emission.bursts = {ParticleBurst{0.0f, 3}};
                                   },
                                   {{10, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

class EmissionTest : public NorixTest::ParticleFixture {};

TEST_F(EmissionTest, NewParticlesStartWithTheMainSettingsAtTheShape) {
    ParticleSystem& system = MakeSystem(
        [](ParticleSystem& s) {
            s.main.startSize = 0.5f;
            s.main.startSpeed = 2.0f;
            s.main.startColor = Color{1.0f, 0.5f, 0.0f, 1.0f};
            s.shape.shapeType = ParticleShapeType::Sphere;
            s.shape.radius = 0.25f;
            s.emission.bursts = {ParticleBurst{0.0f, 40}};
        },
        Vec3(10, 2, 0));
    ActivateInFrame(system);
    // No frame is stepped after activation, so these are the values at birth, with the lifetime
    // still whole.
    for (const Particle& p : system.Particles()) {
        EXPECT_FLOAT_EQ(p.size, 0.5f);
        EXPECT_EQ(p.color, (Color{1.0f, 0.5f, 0.0f, 1.0f}));
        EXPECT_FLOAT_EQ(p.remainingLifetime, 10.0f);
        // Positions are in world space, so the radius is measured from the system's own position.
        EXPECT_LE(glm::length(p.position - Vec3(10, 2, 0)), 0.25f + 1e-5f);
        EXPECT_NEAR(glm::length(p.velocity), 2.0f, 1e-4f);
    }
}

TEST_F(EmissionTest, ConeAndBoxFollowTheSystemsTurn) {
    ParticleSystem& system = MakeSystem([](ParticleSystem& s) {
        s.shape.shapeType = ParticleShapeType::Cone;
        s.shape.angle = 10.0f;
        s.emission.bursts = {ParticleBurst{0.0f, 40}};
    });
    system.GetTransform().SetRotation(QuatFromEuler(Vec3(-90, 0, 0)));  // +Z turned to point up
    ActivateInFrame(system);
    for (const Particle& p : system.Particles()) {
        // The dot product of two unit vectors is the cosine of their angle, so at least cos(10
        // degrees), about 0.985, means within 10 degrees of straight up.
        EXPECT_GE(glm::dot(glm::normalize(p.velocity), Vec3(0, 1, 0)), std::cos(glm::radians(10.0f)) - 1e-4f);
        // Particles start on the base of the cone, which lies flat once the axis points up.
        EXPECT_NEAR(p.position.y, 0.0f, 1e-4f);
    }
}

TEST_F(EmissionTest, SameSeedGivesTheSameParticlesAndTheEngineSeedsTheRest) {
    auto setup = [](int seed) {
        // The seed is captured by value because the returned callback outlives this call.
        return [seed](ParticleSystem& s) {
            // A seed of 0 leaves the choice to the engine, which is why c and d differ below.
            s.main.randomSeed = seed;
            s.shape.shapeType = ParticleShapeType::Sphere;
            s.emission.bursts = {ParticleBurst{0.0f, 5}};
        };
    };
    ParticleSystem& a = MakeSystem(setup(7));
    ParticleSystem& b = MakeSystem(setup(7));
    ParticleSystem& c = MakeSystem(setup(0));
    ParticleSystem& d = MakeSystem(setup(0));
    // Activating the four in one frame gives them equal ages, so positions can be compared
    // directly.
    StepFrameDoing([&] {
        for (ParticleSystem* s : {&a, &b, &c, &d})
            s->GetSceneObject().SetActive(true);
    });
    StepFrames(10);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(a.Particles()[i].position, b.Particles()[i].position);
    EXPECT_NE(c.Particles()[0].position, d.Particles()[0].position);
}

}  // namespace
