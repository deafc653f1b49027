// Playing, stopping and lifetimes: what a pooled effect sees when it is taken, used and given back.
#include <gtest/gtest.h>

#include "tests/engine/particles/ParticleFixture.h"

using namespace Norix;

namespace {

// Follows a system through activation, play, stop and deactivation, checking the particle count
// and the state flags at each point. Emission and particle life end separately: a stopped system
// is still alive while particles remain. Bursts at time 0 appear in the very frame the system
// starts playing, and lifetimes are counted from there at 0.02 s a frame.
class ParticleLifecycleTest : public NorixTest::ParticleFixture {
protected:
    // The 1.5 s lifetime is longer than the single 1 s cycle, so particles outlast the emission.
    ParticleSystem& Burst(bool playOnAwake = true) {
        return MakeSystem([playOnAwake](ParticleSystem& s) {
            s.main.playOnAwake = playOnAwake;
            s.main.looping = false;
            s.main.duration = 1.0f;
            s.main.startLifetime = 1.5f;
            s.emission.bursts = {ParticleBurst{0.0f, 4}};
        });
    }
};

TEST_F(ParticleLifecycleTest, ParticlesLiveExactlyTheirStartLifetime) {
    ParticleSystem& system = Burst();
    ActivateInFrame(system);
    // 74 frames are 1.48 s, one frame short of the lifetime.
    StepFrames(74);
    EXPECT_EQ(system.ParticleCount(), 4u);
    EXPECT_TRUE(system.IsAlive());
    StepFrames(1);  // 1.5 s after the frame it played in
    EXPECT_EQ(system.ParticleCount(), 0u);
    EXPECT_FALSE(system.IsAlive());
    EXPECT_FALSE(system.IsPlaying());
}

TEST_F(ParticleLifecycleTest, ActivationPlaysAndDeactivationClears) {
    ParticleSystem& system = Burst();
    StepFrames(3);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_EQ(system.ParticleCount(), 0u);
    ActivateInFrame(system);
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_EQ(system.ParticleCount(), 4u);
    StepFrames(10);
    system.GetSceneObject().SetActive(false);
    EXPECT_FALSE(system.IsAlive());
    ActivateInFrame(system);
    EXPECT_EQ(system.ParticleCount(), 4u);
    // A second activation starts from time 0 with a fresh burst, carrying nothing over from the
    // first use.
    EXPECT_FLOAT_EQ(system.Time(), 0.0f);
}

TEST_F(ParticleLifecycleTest, WithoutPlayOnAwakeItWaitsForPlay) {
    ParticleSystem& system = Burst(false);
    ActivateInFrame(system);
    StepFrames(5);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_EQ(system.ParticleCount(), 0u);
    StepFrameDoing([&] { system.Play(); });
    EXPECT_EQ(system.ParticleCount(), 4u);
}

TEST_F(ParticleLifecycleTest, StopEndsEmissionAndLetsParticlesLiveOut) {
    ParticleSystem& system = MakeSystem([](ParticleSystem& s) {
        s.main.startLifetime = 0.5f;
        s.emission.rateOverTime = 50.0f;
    });
    ActivateInFrame(system);
    StepFrames(10);
    // 50 per second makes one particle a frame.
    EXPECT_EQ(system.ParticleCount(), 10u);
    system.Stop();
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_FALSE(system.IsEmitting());
    EXPECT_TRUE(system.IsAlive());
    // The oldest particle is still under 0.3 s old here, so a count of 10 shows that emission has
    // stopped and nothing was cleared.
    StepFrames(5);
    EXPECT_EQ(system.ParticleCount(), 10u);
    // 25 frames after the stop even the youngest particle has reached its 0.5 s.
    StepFrames(20);
    EXPECT_EQ(system.ParticleCount(), 0u);
    EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticleLifecycleTest, StopAndClearEmptiesAtOnceAndPlayStartsOver) {
    ParticleSystem& system = Burst();
    ActivateInFrame(system);
    system.Stop(ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system.ParticleCount(), 0u);
    StepFrames(5);
    EXPECT_EQ(system.ParticleCount(), 0u);
    StepFrameDoing([&] { system.Play(); });
    EXPECT_EQ(system.ParticleCount(), 4u);
}

TEST_F(ParticleLifecycleTest, PlayWhilePlayingChangesNothing) {
    ParticleSystem& system = MakeSystem([](ParticleSystem& s) {
        s.emission.bursts = {ParticleBurst{0.0f, 4}};
    });
    ActivateInFrame(system);
    StepFrames(10);
    system.Play();
    StepFrames(1);
    // A restart would have fired the burst again and made 8.
    EXPECT_EQ(system.ParticleCount(), 4u);
    // 11 frames of 0.02 s: the clock ran on through the second Play.
    EXPECT_NEAR(system.Time(), 0.22f, 1e-4f);
}

TEST_F(ParticleLifecycleTest, ParticlesStayInTheWorldWhenTheSystemMoves) {
    ParticleSystem& system = MakeSystem([](ParticleSystem& s) {
        s.shape.enabled = false;
        s.main.startSpeed = 1.0f;
        s.emission.bursts = {ParticleBurst{0.0f, 1}};
    });
    ActivateInFrame(system);
    system.GetTransform().SetPosition(Vec3(100, 0, 0));
    StepFrames(50);
    ASSERT_EQ(system.ParticleCount(), 1u);
    // The particle was born before the move, so x stays at 0 while it travels 1 unit along z in 50
    // frames.
    EXPECT_NEAR(system.Particles()[0].position.x, 0.0f, 1e-4f);
    EXPECT_NEAR(system.Particles()[0].position.z, 1.0f, 1e-4f);
}

TEST_F(ParticleLifecycleTest, GravityModifierPullsParticlesDown) {
    ParticleSystem& system = MakeSystem([](ParticleSystem& s) {
        s.shape.enabled = false;
        s.main.startSpeed = 0.0f;
        s.main.gravityModifier = 2.0f;
        s.emission.bursts = {ParticleBurst{0.0f, 1}};
    });
    ActivateInFrame(system);
    StepFrames(50);
    // After 1 s the speed is the modifier times kGravity, which is positive, hence the minus sign.
    EXPECT_NEAR(system.Particles()[0].velocity.y, -2.0f * ParticleSystem::kGravity, 1e-3f);
}

}  // namespace
