// Collision planes: particles stay on the upper side of the ground and of plane equations, and bounce.
#include <gtest/gtest.h>

#include "tests/engine/particles/ParticleFixture.h"

using namespace Norix;

namespace {

// Throws particles at planes and checks where they end up. The shared helper sets up a burst with
// gravity, bounce and dampening, and each test supplies its own planes or switches collision off.
// Systems are activated after they have been placed and turned, since the burst fires in the
// activation frame. The runs of 150 frames last 3 s at 0.02 s a frame, well within the particles'
// lifetime.
class CollisionTest : public NorixTest::ParticleFixture {
protected:
    // Chunks thrown every way around (0, 1, 0), falling under gravity.
    ParticleSystem& Chunks(const std::function<void(ParticleSystem&)>& planes) {
        // The callback is captured by reference, so it has to run before this function returns.
        return MakeSystem(
            [&planes](ParticleSystem& s) {
                s.main.startSize = 0.2f;
                s.main.startSpeed = 6.0f;
                s.main.gravityModifier = 1.0f;
                s.shape.shapeType = ParticleShapeType::Sphere;
                s.shape.radius = 0.3f;
                s.emission.bursts = {ParticleBurst{0.0f, 60}};
                s.collision.enabled = true;
                s.collision.bounce = 0.4f;
                s.collision.dampen = 0.2f;
                // Runs last, so that a test can override the settings above, as the one that
                // disables collision does.
                planes(s);
            },
            Vec3(0, 1, 0));
    }
};

TEST_F(CollisionTest, GroundTransformKeepsEveryParticleAboveIt) {
    Transform& ground = CreateObject("ground").GetTransform();
    ParticleSystem& system = Chunks([&](ParticleSystem& s) { s.collision.AddPlane(ground); });
    ActivateInFrame(system);
    for (int frame = 0; frame < 150; ++frame) {
        StepFrames(1);
        // The limit is 0.1, half the start size of 0.2: the particle's edge rests on the plane,
        // not its centre.
        for (const Particle& p : system.Particles())
            ASSERT_GE(p.position.y, 0.1f - 1e-4f) << "frame " << frame;
    }
    EXPECT_EQ(system.ParticleCount(), 60u);
}

TEST_F(CollisionTest, WithoutCollisionTheyFallThrough) {
    ParticleSystem& system = Chunks([](ParticleSystem& s) { s.collision.enabled = false; });
    ActivateInFrame(system);
    StepFrames(150);
    float lowest = 0.0f;
    for (const Particle& p : system.Particles())
        lowest = std::min(lowest, p.position.y);
    EXPECT_LT(lowest, -5.0f);
}

TEST_F(CollisionTest, TiltedPlanesAndPlaneEquationsKeepTheirUpperSide) {
    Transform& slope = CreateObject("slope").GetTransform();
    slope.SetPosition(Vec3(0, -0.5f, 0));
    slope.SetRotation(QuatFromEuler(Vec3(0, 0, 30)));
    // The equation is -x + 2 >= 0, with the normal pointing towards negative x.
    const Vec4 wall(-1, 0, 0, 2);  // keeps x below 2
    ParticleSystem& system = Chunks([&](ParticleSystem& s) {
        s.collision.AddPlane(slope);
        s.collision.worldPlanes = {wall};
    });
    ActivateInFrame(system);
    for (int frame = 0; frame < 150; ++frame) {
        StepFrames(1);
        for (const Particle& p : system.Particles()) {
            // The offset projected on the slope's normal is the distance to the tilted plane.
            ASSERT_GE(glm::dot(slope.Up(), p.position - slope.Position()), 0.1f - 1e-4f);
            ASSERT_LE(p.position.x, 2.0f - 0.1f + 1e-4f);
        }
    }
}

TEST_F(CollisionTest, HitsBounceDampenAndCostLifetime) {
    ParticleSystem& system = MakeSystem(
        [](ParticleSystem& s) {
            s.shape.enabled = false;  // straight along the system's +Z, turned to point down
            s.main.startSpeed = 5.0f;
            // With no size, the particle touches the plane exactly at y = 0.
            s.main.startSize = 0.0f;
            s.main.startLifetime = 4.0f;
            s.emission.bursts = {ParticleBurst{0.0f, 1}};
            s.collision.enabled = true;
            s.collision.worldPlanes = {Vec4(0, 1, 0, 0)};
            s.collision.bounce = 1.0f;
            s.collision.dampen = 0.5f;
            s.collision.lifetimeLoss = 0.25f;
        },
        Vec3(0, 0.5f, 0));
    system.GetTransform().SetRotation(QuatFromEuler(Vec3(90, 0, 0)));
    ActivateInFrame(system);
    StepFrames(6);  // 0.1 s down, hitting the ground and going back up
    ASSERT_EQ(system.ParticleCount(), 1u);
    const Particle& p = system.Particles()[0];
    // Full bounce turns the speed of 5 upwards and dampening by 0.5 halves it to 2.5.
    EXPECT_NEAR(p.velocity.y, 2.5f, 1e-4f);
    EXPECT_GE(p.position.y, 0.0f);
    // Six frames take 0.12 s, and one hit takes a quarter of the 4 s start lifetime, 1 s, leaving
    // 2.88 s.
    EXPECT_NEAR(p.remainingLifetime, 4.0f - 0.12f - 1.0f, 1e-4f);
}

TEST_F(CollisionTest, AddingTheSamePlaneAgainKeepsOneAndADestroyedPlaneIsSkipped) {
    Transform& ground = CreateObject("ground").GetTransform();
    ParticleSystem& system = Chunks([](ParticleSystem&) {});
    system.collision.AddPlane(ground);
    system.collision.AddPlane(ground);
    EXPECT_EQ(system.collision.planes.size(), 1u);
    ActivateInFrame(system);
    Destroy(&ground.GetSceneObject());
    StepFrames(150);
    float lowest = 0.0f;
    for (const Particle& p : system.Particles())
        lowest = std::min(lowest, p.position.y);
    // Falling this far shows that the destroyed ground no longer stops them, although it was added
    // before the system played.
    EXPECT_LT(lowest, -5.0f);
}

}  // namespace
