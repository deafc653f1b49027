// One use of a pooled destruction burst: its size, mesh, ground plane and place, its completion after one
// particle lifetime, and its return to the pool at the template's size.
#include <gmock/gmock.h>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/PrimitiveMesh.h"
#include "game/world/DestructedParticleController.h"
#include "tests/game/world/WorldFixture.h"

using Norix::Vec3;
using ObjectPool::PolledObjectType;

namespace Tractor {
namespace {

// Plays destruction bursts from a level pool and lets game time run past one particle lifetime to
// see when they complete and in what condition they return. Some tests spawn a burst and call Init
// themselves, which lets them attach listeners first. Others use PlayDestructingParticle, after
// which the burst has to find its own way back to the pool.
class DestructedParticleControllerTest : public WorldTest::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The pool holds one burst, so Waiting reads 0 while it plays and 1 once it is back, and
        // traces of an earlier use show up at the next spawn.
        MakeLevelPool(1);
    }

    static Norix::ParticleSystem& SystemOf(DestructedParticleController& effect) {
        return *effect.GetSceneObject().GetComponent<Norix::ParticleSystem>();
    }

    const std::shared_ptr<const Norix::Mesh>& sphere =
        Norix::PrimitiveMesh::Get(Norix::PrimitiveType::Sphere);
};

TEST_F(DestructedParticleControllerTest, InitSetsTheBurstUpAndCompletesAfterOneLifetimeOfGameTime) {
    DestructedParticleController* effect = spawner->SpawnDestructingParticle();
    ASSERT_NE(effect, nullptr);
    int completions = 0;
    effect->CompletedCallback.Add([&](DestructedParticleController& c) {
        EXPECT_EQ(&c, effect);
        ++completions;
    });

    effect->Init(sphere, Vec3(1, 2, 3), ground, 2.0f);

    Norix::ParticleSystem& system = SystemOf(*effect);
    EXPECT_FLOAT_EQ(system.main.startSize, 2.0f * kEffectStartSize);
    EXPECT_EQ(effect->GetTransform().Position(), Vec3(1, 2, 3));
    const auto* renderer = effect->GetSceneObject().GetComponent<Norix::ParticleSystemRenderer>();
    EXPECT_EQ(renderer->GetMesh(), sphere);
    EXPECT_EQ(renderer->renderMode, Norix::ParticleRenderMode::Mesh);
    ASSERT_EQ(system.collision.planes.size(), 1u);
    EXPECT_EQ(system.collision.planes[0].Get(), ground);

    // Stops 0.04 seconds short of the lifetime, when the burst must still be running; the two
    // frames after it have to carry it over the end.
    StepSeconds(kEffectLifetime - 0.04f);
    EXPECT_EQ(completions, 0);
    StepFrames(2);
    EXPECT_EQ(completions, 1);
    // Two more seconds show that completion is not raised a second time.
    StepSeconds(2.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(DestructedParticleControllerTest, ClearedListenersAreNotCalledWhenTheLifetimeHasPassed) {
    DestructedParticleController* effect = spawner->SpawnDestructingParticle();
    int completions = 0;
    effect->CompletedCallback.Add([&](DestructedParticleController&) { ++completions; });
    effect->Init(sphere, Vec3(0, 0, 0), ground, 1.0f);

    // The burst is already under way here, so its lifetime still runs out, but nobody is left to
    // be told.
    effect->ClearEvents();
    StepSeconds(kEffectLifetime + 0.1f);

    EXPECT_EQ(completions, 0);
}

TEST_F(DestructedParticleControllerTest, PooledBurstGoesBackAtItsTemplateSizeAndKeepsOnePlane) {
    ASSERT_TRUE(spawner->PlayDestructingParticle(sphere, Vec3(0, 0, 0), ground, 2.0f));
    EXPECT_EQ(Waiting(PolledObjectType::DestructingParticles), 0u);
    StepSeconds(kEffectLifetime + 0.1f);
    EXPECT_EQ(Waiting(PolledObjectType::DestructingParticles), 1u);

    // Looks at the burst between two uses and then hands it back, because the next play needs the
    // pool's only burst.
    DestructedParticleController* again = spawner->SpawnDestructingParticle();
    ASSERT_NE(again, nullptr);
    EXPECT_FLOAT_EQ(SystemOf(*again).main.startSize, kEffectStartSize);
    EXPECT_FALSE(again->CompletedCallback.HasListeners());
    EXPECT_TRUE(spawner->TryDespawnDestructingParticle(&again->CacheSceneObject()));

    // A second round with another factor would reveal a size that builds up from use to use, or a
    // ground plane added beside the old one.
    ASSERT_TRUE(spawner->PlayDestructingParticle(sphere, Vec3(0, 0, 0), ground, 4.0f));
    StepSeconds(kEffectLifetime + 0.1f);
    DestructedParticleController* third = spawner->SpawnDestructingParticle();
    EXPECT_FLOAT_EQ(SystemOf(*third).main.startSize, kEffectStartSize);
    EXPECT_EQ(SystemOf(*third).collision.planes.size(), 1u);
}

TEST_F(DestructedParticleControllerTest, FactorThatCouldNotBeUndoneIsReplacedByOne) {
    // A start size multiplied by 0 is 0, and no division brings the template's size back from
    // that.
    ASSERT_TRUE(spawner->PlayDestructingParticle(sphere, Vec3(0, 0, 0), ground, 0.0f));
    EXPECT_TRUE(
        Logs().Contains(Norix::LogLevel::Warning, "sizeMultiplier must be a positive number; 1 is used."));
    StepSeconds(kEffectLifetime + 0.1f);

    DestructedParticleController* again = spawner->SpawnDestructingParticle();
    EXPECT_FLOAT_EQ(SystemOf(*again).main.startSize, kEffectStartSize);
}

}  // namespace
}  // namespace Tractor
