// The destructible object on its own: mining time, requests and their warnings, stage switching and the
// forced destruction.
#include <gmock/gmock.h>

#include "game/world/DestructedByStepsObject.h"
#include "game/world/DestructedParticleController.h"
#include "game/world/Ground.h"
#include "tests/game/world/WorldFixture.h"

using Norix::LogLevel;
using Norix::Vec3;
using ObjectPool::PolledObjectType;

namespace Tractor {
namespace {

using DestructedByStepsObjectTest = WorldTest::WorldFixture;

// Exercises the object without the level's handler, so requests go no further than the listeners a
// test adds. Hits feed the mining time, Init and the stage switch set the visible stage and the
// hit count, and ForceDestroy removes the object outright, with an effect from the pool if there
// is one. In this first test, a hit after a reset adds nothing and just sets the start: the hit at
// 30 gives 0, not the 18.75 seconds since 11.25.
TEST_F(DestructedByStepsObjectTest, MiningTimeSumsTheGapsBetweenHitsSinceTheLastReset) {
    auto& tree = MakeTree(Vec3(0, 0, 0), {{}});
    const struct {
        bool resetFirst;
        float now;
        float total;
    } hits[] = {
        {true, 10.0f, 0.0f}, {false, 10.5f, 0.5f},   {false, 11.25f, 1.25f},
        {true, 30.0f, 0.0f}, {false, 30.25f, 0.25f},
    };
    for (const auto& hit : hits) {
        if (hit.resetFirst)
            tree.ResetDestroyingTime();
        EXPECT_FLOAT_EQ(tree.IncreaseDestroyingTime(hit.now), hit.total) << "at " << hit.now;
        EXPECT_FLOAT_EQ(tree.GetDestroyingTime(), hit.total);
    }
}

// Without a listener a destruction request has no effect on the object, so it leaves a warning
// that carries the object as its context. The destroy request may go unheard in silence.
TEST_F(DestructedByStepsObjectTest, RequestsReachTheirListenersAndOnlyTheDestructionRequestWarnsWithoutOne) {
    auto& tree = MakeTree(Vec3(0, 0, 0), {{}});

    tree.InvokeDestroyRequest();
    EXPECT_TRUE(Logs().Entries().empty());
    tree.InvokeDestructionRequest();
    EXPECT_EQ(Logs().Count(LogLevel::Warning, "Destroy request has no listeners."), 1u);
    EXPECT_THAT(warningContexts, ::testing::ElementsAre(&tree));

    std::vector<std::string> heard;
    tree.DestroyCallback.Add(
        [&](DestructedByStepsObject& o) { heard.push_back("destroy " + o.GetSceneObject().Name()); });
    tree.DestructionRequiredCallback.Add(
        [&](DestructedByStepsObject& o) { heard.push_back("destruction " + o.GetSceneObject().Name()); });
    // Each event reaches its own listener once, in the order of the calls.
    tree.InvokeDestroyRequest();
    tree.InvokeDestructionRequest();
    EXPECT_THAT(heard, ::testing::ElementsAre("destroy Tree", "destruction Tree"));
}

// With three stages, 0 to 2 are real and anything from 3 up is past the last. Such a step is
// stored as given, not clamped, and the visuals stay untouched, so stage 0 remains shown.
TEST_F(DestructedByStepsObjectTest, InitPutsTheObjectIntoItsStageAndTellsWhetherItIsPastTheLast) {
    const struct {
        int step;
        bool ended;
        int shown;  // -1: the stages are left as they were
    } cases[] = {{0, false, 0}, {1, false, 1}, {2, false, 2}, {3, true, -1}, {7, true, -1}};
    for (const auto& c : cases) {
        auto& tree = MakeTree(Vec3(0, 0, 0), {{}, {}, {}});
        // A count of 2 makes it visible whether Init clears it. Step 0 keeps it, as the object is
        // already in that stage.
        tree.acceptedHitsOnCurrentStep = 2;
        // The out parameter starts with the wrong answer, so Init has to write it in both cases.
        bool ended = !c.ended;

        tree.Init(c.step, ended);

        EXPECT_EQ(ended, c.ended) << c.step;
        EXPECT_EQ(tree.currentStep, c.step);
        for (int stage = 0; stage < 3; ++stage) {
            const bool expected = c.shown < 0 ? stage == 0 : stage == c.shown;
            EXPECT_EQ(tree.destroyingSteps[stage].renderer->ActiveSelf(), expected) << c.step << "/" << stage;
        }
        if (c.shown >= 0) {
            EXPECT_EQ(tree.currentRendererTransform.Get(),
                      &tree.destroyingSteps[c.shown].renderer->GetTransform());
        }
        // Only a real stage switch clears the hit count.
        EXPECT_EQ(tree.acceptedHitsOnCurrentStep, c.step == 1 || c.step == 2 ? 0u : 2u) << c.step;
    }
}

TEST_F(DestructedByStepsObjectTest, ForcedDestructionRemovesTheObjectWithOneBurstAndNoDropOrEvent) {
    // One pooled object of each kind is enough: the trunks must still be waiting at the end, and
    // the effect must have come back.
    MakeLevelPool(1);
    auto& groundMarker = CreateObject("Field");
    groundMarker.AddComponent<Ground>();
    auto& tree = MakeTree(Vec3(4, 0, 4), {{.meshes = 3, .sizeMultiplier = 2.0f}, {}});
    hub->DestructedObjectCallback.Add([](DestructedByStepsObject&) { FAIL() << "no event"; });
    bool requested = false;
    tree.DestructionRequiredCallback.Add([&](DestructedByStepsObject&) { requested = true; });
    // Taken before the destruction, so that the object's state can be asked for afterwards.
    Norix::SceneObject& object = tree.GetSceneObject();

    tree.ForceDestroy();

    EXPECT_TRUE(object.IsDestroyed());
    EXPECT_FALSE(requested);
    const auto effects = GetEngine().FindComponents<DestructedParticleController>();
    ASSERT_EQ(effects.size(), 1u);
    DestructedParticleController& effect = *effects[0];
    EXPECT_EQ(effect.GetTransform().Position(), Vec3(4, 2, 4));
    const auto* renderer = effect.GetSceneObject().GetComponent<Norix::ParticleSystemRenderer>();
    // The stage has three meshes, but a forced destruction uses only the last of them, in a single
    // effect. A stage felled by hits bursts one effect per mesh instead.
    EXPECT_EQ(renderer->GetMesh(), tree.destroyingSteps[0].particlesMeshes.back());
    auto& system = *effect.GetSceneObject().GetComponent<Norix::ParticleSystem>();
    // The stage's size multiplier scales the effect's usual start size.
    EXPECT_FLOAT_EQ(system.main.startSize, 2.0f * kEffectStartSize);
    ASSERT_EQ(system.collision.planes.size(), 1u);
    // The particles collide with the plane of the object that carries the Ground component.
    EXPECT_EQ(system.collision.planes[0].Get(), &groundMarker.GetTransform());
    for (auto type : {PolledObjectType::Trunk1, PolledObjectType::Trunk2})
        EXPECT_EQ(Waiting(type), 1u);

    // Once its lifetime is over the effect goes back to the pool with its start size restored.
    // Otherwise the next user would inherit the doubled size.
    StepSeconds(kEffectLifetime + 0.1f);
    EXPECT_EQ(Waiting(PolledObjectType::DestructingParticles), 1u);
    EXPECT_FLOAT_EQ(system.main.startSize, kEffectStartSize);
}

// The effect is optional: without a pooler it is skipped with one warning, and the removal goes
// ahead.
TEST_F(DestructedByStepsObjectTest, ForcedDestructionWithoutAPoolerStillRemovesTheObject) {
    auto& tree = MakeTree(Vec3(0, 0, 0), {{}});
    Norix::SceneObject& object = tree.GetSceneObject();

    tree.ForceDestroy();

    EXPECT_TRUE(object.IsDestroyed());
    EXPECT_EQ(Logs().Count(LogLevel::Warning), 1u);
}

}  // namespace
}  // namespace Tractor
