// Particles that age: size and alpha moving to their end values, drag slowing them, and start values that
// spread per particle.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/particles/ParticleFixture.h"

using namespace Norix;

namespace {

// Lets particles age and compares size, alpha and speed with values worked out from the start
// settings. A shared burst helper fixes those settings, so a test only states what it changes. The
// aging test runs at several frame lengths with one set of expected values, because the result
// must depend on the age and not on the number of steps.
class ParticleLifetimeTest : public NorixTest::ParticleFixture {
protected:
    // One burst of `count` particles living 1 s, size 2 and half alpha at birth, flying up at 4 units/s.
    ParticleSystem& Burst(int count, const std::function<void(ParticleSystem&)>& setup) {
        return MakeSystem([&](ParticleSystem& system) {
            system.main.startLifetime = 1.0f;
            system.main.startSize = 2.0f;
            system.main.startSpeed = 4.0f;
            system.main.startColor = Color{1.0f, 0.5f, 0.25f, 0.5f};
            system.shape.enabled = false;
            system.emission.bursts = {ParticleBurst{0.0f, count, 1, 0.01f}};
            // Runs last, so that a test can override the settings above.
            setup(system);
        });
    }
};

struct AgingCase {
    const char* name;
    float dt;
};

class ParticleAgingTest : public ParticleLifetimeTest, public ::testing::WithParamInterface<AgingCase> {};

TEST_P(ParticleAgingTest, SizeAndAlphaGoEvenlyToTheirEndValuesWhateverTheFrameRate) {
    ParticleSystem& system = Burst(1, [](ParticleSystem& s) {
        s.overLifetime.enabled = true;
        s.overLifetime.endSize = 3.0f;
        s.overLifetime.endAlpha = 0.0f;
    });
    const float dt = GetParam().dt;
    // The activation frame uses the tested length too; the particle is born in it and has not aged
    // yet.
    StepFrameDoing([&system] { system.GetSceneObject().SetActive(true); }, dt);
    ASSERT_EQ(system.ParticleCount(), 1u);
    EXPECT_FLOAT_EQ(system.Particles()[0].size, 2.0f);

    StepSeconds(0.5f, dt);
    const Particle& half = system.Particles()[0];
    EXPECT_NEAR(half.size, 4.0f, 1e-3f);  // from 2 towards 3 x 2, half-way
    // Alpha goes from 0.5 to 0, so it is 0.25 half-way through the 1 s life.
    EXPECT_NEAR(half.color.a, 0.25f, 1e-3f);
    // Only alpha fades; red and green must be exactly as they started.
    EXPECT_EQ(half.color.r, 1.0f);
    EXPECT_EQ(half.color.g, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, ParticleAgingTest,
                         ::testing::Values(AgingCase{"Fifty", 0.02f}, AgingCase{"Twenty", 0.05f},
                                           AgingCase{"Ten", 0.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleLifetimeTest, WithoutTheModuleAParticleKeepsItsStartSizeAndColour) {
    // The end size is set but the module is not enabled, so it must have no effect.
    ParticleSystem& system = Burst(1, [](ParticleSystem& s) { s.overLifetime.endSize = 3.0f; });
    ActivateInFrame(system);
    // Short of the 1 s lifetime, so the particle still exists when it is read.
    StepSeconds(0.8f);
    EXPECT_EQ(system.Particles()[0].size, 2.0f);
    EXPECT_EQ(system.Particles()[0].color.a, 0.5f);
}

TEST_F(ParticleLifetimeTest, DragSlowsAParticleExponentially) {
    ParticleSystem& system = Burst(1, [](ParticleSystem& s) {
        s.overLifetime.enabled = true;
        s.overLifetime.drag = 2.0f;
    });
    ActivateInFrame(system);
    StepSeconds(0.5f);
    // Speed falls as e to the power of -drag x time: 4 x e^(-2 x 0.5), about 1.47.
    EXPECT_NEAR(glm::length(system.Particles()[0].velocity), 4.0f * std::exp(-1.0f), 1e-3f);
}

TEST_F(ParticleLifetimeTest, SpreadStartValuesFallWithinTheirShareBelowTheSetting) {
    ParticleSystem& system = Burst(200, [](ParticleSystem& s) {
        // A spread only lowers the value: speeds lie between 4 x (1 - 0.5) = 2 and 4, sizes
        // between 2 x (1 - 0.25) = 1.5 and 2.
        s.main.startSpeedSpread = 0.5f;
        s.main.startSizeSpread = 0.25f;
    });
    ActivateInFrame(system);
    // The lows start above and the highs below anything possible, so the first particle replaces
    // them.
    float slowest = 10.0f, fastest = 0.0f, smallest = 10.0f, largest = 0.0f;
    for (const Particle& particle : system.Particles()) {
        const float speed = glm::length(particle.velocity);
        slowest = std::min(slowest, speed);
        fastest = std::max(fastest, speed);
        smallest = std::min(smallest, particle.size);
        largest = std::max(largest, particle.size);
    }
    EXPECT_GE(slowest, 2.0f - 1e-4f);
    EXPECT_LE(fastest, 4.0f + 1e-4f);
    EXPECT_GE(smallest, 1.5f - 1e-4f);
    EXPECT_LE(largest, 2.0f + 1e-4f);
    // The possible range is 2 wide for speed and 0.5 for size; 200 particles should cover most of
    // both, and a constant value would fail here.
    EXPECT_GT(fastest - slowest, 1.5f) << "the speeds hardly spread";
    EXPECT_GT(largest - smallest, 0.35f) << "the sizes hardly spread";
}

}  // namespace
