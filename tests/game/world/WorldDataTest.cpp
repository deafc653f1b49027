// The world's data files as the levels use them: the pool configuration lists every kind with a working
// template, and every tree and cactus template starts at stage 0 and fells into trunks of its own kind.
#include <gmock/gmock.h>

#include <map>
#include <set>

#include "engine/scene/AssetDatabase.h"
#include "game/world/DestructedByStepsObjectsHandler.h"
#include "game/world/DestructedParticleController.h"
#include "game/world/Resource.h"
#include "pool/IPooledObject.h"
#include "pool/PooledObjectsInfo.h"
#include "tests/game/world/WorldFixture.h"

using ObjectPool::PolledObjectType;

namespace Tractor {
namespace {

// Runs the shipped pool configuration and tree templates through the same pooler, spawner and
// handler classes that the level uses. MakeDataPool must come first in a test, because it sets the
// pooler and spawner that the rest depends on. Trees are then instantiated from their templates
// and felled hit by hit, and the trunks that land in the world controller's map are compared with
// what the template's stages promise. The log is checked as well, since the pooler reports bad
// configuration there.
class WorldDataTest : public WorldTest::WorldFixture {
protected:
    Norix::AssetDatabase& Assets() { return GetEngine().GetSubsystem<Norix::AssetDatabase>(); }

    // The level's pooler filled from the real configuration.
    void MakeDataPool() {
        auto* info = Assets().Load<ObjectPool::PooledObjectsInfo>("configs/pooled_objects.json");
        // A failed assertion leaves only this helper, not the test that called it, so pooler and
        // spawner would then still be null.
        ASSERT_NE(info, nullptr);
        auto& object = CreateObject("ObjectPooler");
        // The object is inactive while the component is added, because the pooler fills its pools
        // on activation and needs pooledObjectsInfo by then. Adding it to an active object would
        // run the fill with no configuration.
        object.SetActive(false);
        pooler = object.AddComponent<ObjectPool::ObjectPooler>();
        pooler->pooledObjectsInfo = info;
        object.SetActive(true);
        spawner = std::make_shared<LevelObjectsSpawner>(pooler);
    }

    // Gives null both when the template can't be loaded and when its root has no
    // DestructedByStepsObject, so callers must check the result before use.
    DestructedByStepsObject* InstantiateTree(const std::string& path) {
        Norix::Template* source = Assets().LoadTemplate(path);
        if (!source)
            return nullptr;
        Norix::SceneObject* object = Norix::Instantiate(*source, nullptr);
        return object ? object->GetComponent<DestructedByStepsObject>() : nullptr;
    }
};

TEST_F(WorldDataTest, PoolConfigurationListsEveryKindOnceWithATemplateOfThatKind) {
    MakeDataPool();

    std::set<PolledObjectType> listed;
    for (const ObjectPool::ObjectInfo& line : pooler->pooledObjectsInfo->list) {
        // insert reports false for a kind that is already in the set, which catches a second line
        // for the same kind.
        EXPECT_TRUE(listed.insert(line.Type()).second) << ObjectPool::PolledObjectTypeName(line.Type());
        EXPECT_GT(line.StartNumber(), 0);
    }
    // With duplicates ruled out above, a size of 8 means eight different kinds: six trunks and two
    // effects.
    EXPECT_EQ(listed.size(), 8u);
    // A line without a template makes the pooler log an error while filling, so an empty error log
    // covers the templates. The first message is only read when the check fails.
    EXPECT_TRUE(Logs().Messages(Norix::LogLevel::Error).empty())
        << Logs().Messages(Norix::LogLevel::Error)[0];

    // The resource kinds run from 0 to 5. The marker is compared through PoolTypeOf and not by
    // casting the number, because the pool has its own enum.
    for (int kind = 0; kind < 6; ++kind) {
        const auto resource = static_cast<ResourceType>(kind);
        Resource* trunk = spawner->SpawnResource(resource);
        ASSERT_NE(trunk, nullptr) << kind;
        EXPECT_EQ(trunk->Type(), resource);
        EXPECT_TRUE(trunk->mainCollider);
        EXPECT_EQ(trunk->GetSceneObject().GetComponent<ObjectPool::IPooledObject>()->Type(),
                  LevelObjectsSpawner::PoolTypeOf(resource));
    }
    DestructedParticleController* effect = spawner->SpawnDestructingParticle();
    ASSERT_NE(effect, nullptr);
    EXPECT_NE(effect->GetSceneObject().GetComponent<Norix::ParticleSystem>(), nullptr);
    Norix::SceneObject* upgrade = spawner->SpawnUpgradeEffect();
    ASSERT_NE(upgrade, nullptr);
    EXPECT_NE(upgrade->GetComponent<Norix::ParticleSystem>(), nullptr);
}

TEST_F(WorldDataTest, EveryTreeTemplateStartsAtStageZeroAndFellsIntoTrunksOfItsKind) {
    MakeDataPool();
    const struct {
        const char* path;
        ResourceType drop;
    } templates[] = {
        {"templates/trees/tree.json", ResourceType::Trunk1},
        {"templates/trees/pine.json", ResourceType::Trunk2},
        {"templates/trees/birch.json", ResourceType::Trunk3},
        {"templates/trees/cactus.json", ResourceType::CactusTrunkGreen},
        {"templates/trees/cactus_yellow.json", ResourceType::CactusTrunkYellow},
        {"templates/trees/cactus_purple.json", ResourceType::CactusTrunkPurple},
    };
    for (const auto& t : templates) {
        SCOPED_TRACE(t.path);
        DestructedByStepsObject* tree = InstantiateTree(t.path);
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(tree->drop, t.drop);
        ASSERT_FALSE(tree->destroyingSteps.empty());
        EXPECT_EQ(tree->currentStep, 0);
        EXPECT_TRUE(tree->mainCollider);
        ASSERT_TRUE(tree->residual);
        // Sums dropNumber over the stages. Felling the whole tree must put exactly this many
        // trunks on the ground, for example 3 for stages that give 1 and 2.
        int expectedTrunks = 0;
        for (std::size_t i = 0; i < tree->destroyingSteps.size(); ++i) {
            const auto& stage = tree->destroyingSteps[i];
            ASSERT_TRUE(stage.renderer);
            // Only the first stage's visual may be switched on, otherwise a fresh tree would show
            // several stages at once.
            EXPECT_EQ(stage.renderer->ActiveSelf(), i == 0);
            EXPECT_GE(stage.hitsForDestructing, 1);
            EXPECT_FALSE(stage.particlesMeshes.empty());
            EXPECT_EQ(tree->residual->GetSceneObject().GetComponentInParent<DestructedByStepsObject>(), tree);
            // The residual is what stays visible after the last stage, so it can't share a
            // transform with a stage visual.
            EXPECT_NE(&tree->residual->GetTransform(), &stage.renderer->GetTransform());
            expectedTrunks += stage.dropNumber;
        }
        EXPECT_EQ(tree->currentRendererTransform.Get(), &tree->destroyingSteps[0].renderer->GetTransform());

        std::vector<Norix::Ref<DestructedByStepsObject>> objects{tree};
        auto world = std::make_shared<WorldResourcesController>(spawner, progress);
        // The handler listens for the requests that Hit raises. Without it the tree would never
        // move on to its next stage or become disabled.
        DestructedByStepsObjectsHandler handler(objects, progress, spawner, world, ground, hub);
        // The limit of 100 hits ends the loop for a tree that never falls, so the test fails at
        // the check below and doesn't hang.
        for (int hit = 0; hit < 100 && !tree->Disabled(); ++hit)
            Hit(*tree);

        EXPECT_TRUE(tree->Disabled());
        EXPECT_TRUE(tree->residual->GetSceneObject().ActiveInHierarchy());
        ASSERT_EQ(static_cast<int>(world->droppedResources.size()), expectedTrunks);
        for (const auto& [trunk, data] : world->droppedResources)
            EXPECT_EQ(trunk->Type(), t.drop);
        // Two seconds outlast the half-second trunk jumps while this round's handler and world
        // still exist. Both go away at the end of the loop body.
        StepSeconds(2.0f);
    }
    EXPECT_TRUE(Logs().Messages(Norix::LogLevel::Error).empty());
    EXPECT_TRUE(Logs().Messages(Norix::LogLevel::Warning).empty());
}

}  // namespace
}  // namespace Tractor
