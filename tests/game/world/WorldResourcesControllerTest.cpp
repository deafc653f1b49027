// Trunks in the world: the drop's jump onto the five-by-five grid, the map of trunks on the ground, its
// save and restore, and the trunk's movement tween.
#include <gmock/gmock.h>

#include <cmath>
#include <set>

#include "engine/tween/Tweens.h"
#include "framework/saveload/SLComponent.h"
#include "game/state/GameUpgradesModel.h"
#include "game/state/ProjectData.h"
#include "game/world/WorldResourcesController.h"
#include "tests/game/world/WorldFixture.h"

using Norix::LogLevel;
using Norix::Vec3;
using ObjectPool::PolledObjectType;

namespace Tractor {
namespace {

// Drives WorldResourcesController against a real pooler and steps the engine's time to watch the
// tweens. DropResource takes trunks from the spawner, enters each one in droppedResources together
// with its landing data, and starts its jump. A trunk's accepted callback removes its entry again.
// Saving passes that map to the progress, and a controller built later restores the trunks from
// there in its constructor, so some tests put the first controller in a block of its own.
class WorldResourcesControllerTest : public WorldTest::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // Comes after the base SetUp, which registers the types that the templates name. Two
        // copies of each kind are waiting, and larger drops make the pool create more.
        MakeLevelPool();
    }

    // Writes the progress with the controller's map as the level's save does.
    void Save(const WorldResourcesController& world) {
        // Only the map, level 1 and default upgrades are stored; trees and body are empty. A
        // restored controller therefore finds nothing but the dropped trunks.
        ASSERT_TRUE(progress.TrySave({}, GameUpgradesModel{}, world.droppedResources, {}, 0, 1, 0));
    }

    static Vec3 PositionOf(const Norix::Ref<Resource>& trunk) { return trunk->CacheTransform().Position(); }
};

TEST_F(WorldResourcesControllerTest, DropJumpsEachTrunkFromAboveTheSourceOntoTheGridInHalfASecond) {
    WorldResourcesController world(spawner, progress);

    world.DropResource(ResourceType::Trunk2, 3, 7, Vec3(10, 0, 20));

    // Entered at once, before the jumps end.
    ASSERT_EQ(world.droppedResources.size(), 3u);
    // The map holds the landing point from the start, although the trunk itself is still at its
    // starting point. A save made in mid-jump would thus store where the trunk is going to lie.
    std::vector<Vec3> landings;
    for (const auto& [trunk, data] : world.droppedResources) {
        ASSERT_TRUE(trunk);
        EXPECT_TRUE(trunk->GetSceneObject().ActiveInHierarchy());
        EXPECT_EQ(trunk->cost, 7);
        EXPECT_EQ(data.type, ResourceType::Trunk2);
        EXPECT_EQ(data.cost, 7);
        // The jump begins one unit above the source: (10, 0, 20) becomes (10, 1, 20), the same for
        // all three trunks.
        EXPECT_EQ(PositionOf(trunk), Vec3(10, 1, 20));
        EXPECT_TRUE(trunk->hasMovementSequence);
        landings.push_back(data.position);
    }

    // At 0.48 s the half-second jump is still running. The two frames that follow carry it past
    // its end, which pins the duration from both sides.
    StepSeconds(0.48f);
    for (const auto& [trunk, data] : world.droppedResources)
        EXPECT_TRUE(trunk->hasMovementSequence);
    StepFrames(2);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& trunk = world.droppedResources[i].first;
        EXPECT_FALSE(trunk->hasMovementSequence);
        const Vec3 landed = PositionOf(trunk);
        // The landing has to match the saved position exactly, or a restored trunk would lie
        // somewhere else than the player last saw it.
        EXPECT_EQ(landed, landings[i]);
        const float a = landed.x - 10.0f;
        const float b = landed.z - 20.0f;
        EXPECT_FLOAT_EQ(landed.y, 0.16f);
        // Comparing with floor accepts whole numbers only. A landing at x = 13 gives a = 3 and
        // passes, while 13.5 gives 3.5 and fails.
        EXPECT_TRUE(a >= 0 && a <= 4 && a == std::floor(a)) << a;
        EXPECT_TRUE(b >= 0 && b <= 4 && b == std::floor(b)) << b;
    }
}

TEST_F(WorldResourcesControllerTest, LandingPointsCoverTheWholeFiveByFiveGridAndNothingElse) {
    WorldResourcesController world(spawner, progress);

    // 300 trunks make a gap in the grid very unlikely. If all 25 cells are equally likely, a given
    // cell is missed with a chance of (24/25)^300, about 0.000005.
    world.DropResource(ResourceType::Trunk1, 300, 1, Vec3(-3, 2, 5));

    std::set<std::pair<int, int>> offsets;
    for (const auto& [trunk, data] : world.droppedResources) {
        // Taking the source (-3, 5) off again leaves the bare grid offset. A trunk at x = -1 has
        // offset 2.
        const float a = data.position.x + 3.0f;
        const float b = data.position.z - 5.0f;
        ASSERT_EQ(a, std::floor(a));
        ASSERT_EQ(b, std::floor(b));
        offsets.emplace(static_cast<int>(a), static_cast<int>(b));
    }
    // Pairs sort by the x offset first and then by z, so the first element is the low corner (0,
    // 0) and the last is the high corner (4, 4).
    EXPECT_EQ(offsets.size(), 25u);
    EXPECT_EQ(offsets.begin()->first, 0);
    EXPECT_EQ(offsets.begin()->second, 0);
    EXPECT_EQ(offsets.rbegin()->first, 4);
    EXPECT_EQ(offsets.rbegin()->second, 4);
}

TEST_F(WorldResourcesControllerTest, NothingIsDroppedForZeroOrFewerTrunks) {
    WorldResourcesController world(spawner, progress);

    world.DropResource(ResourceType::Trunk1, 0, 5, Vec3(0, 0, 0));
    // A negative count must behave like zero and not be turned into a huge unsigned number of
    // trunks.
    world.DropResource(ResourceType::Trunk1, -2, 5, Vec3(0, 0, 0));

    EXPECT_TRUE(world.droppedResources.empty());
    // Both copies still wait, so no trunk was taken from the pool and then left unused.
    EXPECT_EQ(Waiting(PolledObjectType::Trunk1), 2u);
}

TEST_F(WorldResourcesControllerTest, AcceptedTrunkLeavesTheMapAndASecondAcceptanceIsOnlyNoted) {
    WorldResourcesController world(spawner, progress);
    world.DropResource(ResourceType::Trunk1, 3, 7, Vec3(10, 0, 20));
    // The trunk is held by reference before it is accepted. Afterwards index 1 belongs to the
    // third trunk, and the second call would hit the wrong one.
    Resource& taken = *world.droppedResources[1].first;
    const Vec3 first = world.droppedResources[0].second.position;
    const Vec3 third = world.droppedResources[2].second.position;

    taken.InvokeAcceptedCallback();

    // Removing the middle entry closes the gap and keeps the order, so the third trunk's position
    // is now found at index 1.
    ASSERT_EQ(world.droppedResources.size(), 2u);
    EXPECT_EQ(world.droppedResources[0].second.position, first);
    EXPECT_EQ(world.droppedResources[1].second.position, third);
    EXPECT_FALSE(
        Logs().Contains(LogLevel::Log, "droppedResources not contains resource: Trunk1 (Tractor.Resource)"));

    // The controller still hears this trunk after its entry is gone. It finds nothing to remove,
    // notes that at Log level and leaves the other two entries alone.
    taken.InvokeAcceptedCallback();
    EXPECT_EQ(world.droppedResources.size(), 2u);
    EXPECT_TRUE(
        Logs().Contains(LogLevel::Log, "droppedResources not contains resource: Trunk1 (Tractor.Resource)"));

    Save(world);
    ProjectData saved;
    ASSERT_TRUE(progress.TryGet(saved));
    EXPECT_EQ(saved.droppedResources.size(), 2u);
}

TEST_F(WorldResourcesControllerTest, SavedTrunksComeBackWhereTheyLayWithTheirWorthAndSaveAgain) {
    // Declared outside the block, because the expected values must outlive the first controller
    // and its map.
    std::vector<DroppedResourceData> lying;
    {
        WorldResourcesController world(spawner, progress);
        world.DropResource(ResourceType::CactusTrunkPurple, 1, 4, Vec3(1, 0, 1));
        world.DropResource(ResourceType::Trunk3, 1, 9, Vec3(-6, 0.5f, 2));
        // 0.6 s is longer than the jump, so the trunks have come to rest before their positions
        // are saved.
        StepSeconds(0.6f);
        Save(world);
        for (const auto& [trunk, data] : world.droppedResources)
            lying.push_back(data);
    }

    // Constructing the controller is enough to restore: it reads the progress and spawns the
    // trunks, with no further call.
    WorldResourcesController restored(spawner, progress);

    ASSERT_EQ(restored.droppedResources.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& [trunk, data] = restored.droppedResources[i];
        EXPECT_EQ(trunk->Type(), lying[i].type);
        EXPECT_EQ(trunk->cost, lying[i].cost);
        EXPECT_EQ(PositionOf(trunk), lying[i].position);
        // Restored trunks are placed directly at their saved position. They don't jump a second
        // time.
        EXPECT_FALSE(trunk->hasMovementSequence);
        EXPECT_EQ(data.position, lying[i].position);
        EXPECT_EQ(data.cost, lying[i].cost);
    }

    // Saving the restored map must give the same record again, so no trunk is lost or moved over
    // repeated loads.
    Save(restored);
    ProjectData saved;
    ASSERT_TRUE(progress.TryGet(saved));
    ASSERT_EQ(saved.droppedResources.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(saved.droppedResources[i].type, lying[i].type);
        EXPECT_EQ(saved.droppedResources[i].position, lying[i].position);
        EXPECT_EQ(saved.droppedResources[i].cost, lying[i].cost);
    }

    // Restored trunks are listened to like dropped ones.
    restored.droppedResources[0].first->InvokeAcceptedCallback();
    EXPECT_EQ(restored.droppedResources.size(), 1u);
}

TEST_F(WorldResourcesControllerTest, TrunkThatOutlivesTheControllerIsNoLongerListenedTo) {
    // A plain pointer is enough, as the trunk belongs to the scene and not to the controller, and
    // it stays alive when the block ends.
    Resource* trunk = nullptr;
    {
        WorldResourcesController world(spawner, progress);
        world.DropResource(ResourceType::Trunk1, 1, 1, Vec3(0, 0, 0));
        trunk = world.droppedResources[0].first.Get();
    }

    // The controller has to unsubscribe when it is destroyed. Otherwise the call below would run a
    // callback into an object that no longer exists.
    EXPECT_FALSE(trunk->AcceptingCallback.HasListeners());
    trunk->InvokeAcceptedCallback();
}

TEST_F(WorldResourcesControllerTest, ReplacingTheMovementStopsTheRunningTweenWhereItStands) {
    WorldResourcesController world(spawner, progress);
    world.DropResource(ResourceType::Trunk1, 1, 1, Vec3(0, 0, 0));
    Resource& trunk = *world.droppedResources[0].first;
    // 0.2 s into a jump of 0.5 s the trunk is in the air, so a tween that kept running would
    // visibly change its position.
    StepSeconds(0.2f);
    const Vec3 midway = PositionOf(world.droppedResources[0].first);

    // An empty tween means no movement: it stops the running one without jumping to its end. The
    // 0.5 s that follow would have been enough to finish the remaining 0.3 s.
    trunk.ReplaceMovementSequence(Norix::Tween());
    EXPECT_FALSE(trunk.hasMovementSequence);
    StepSeconds(0.5f);
    EXPECT_EQ(PositionOf(world.droppedResources[0].first), midway);

    trunk.ReplaceMovementSequence(Norix::Tweens::Move(trunk.CacheTransform(), Vec3(8, 0, 0), 0.3f));
    EXPECT_TRUE(trunk.hasMovementSequence);
    // The second move replaces the first before a frame has passed. The trunk ends at (0, 0, 8)
    // with x still 0, which shows that the first move had no effect.
    trunk.ReplaceMovementSequence(Norix::Tweens::Move(trunk.CacheTransform(), Vec3(0, 0, 8), 0.3f));
    StepSeconds(0.4f);
    EXPECT_FALSE(trunk.hasMovementSequence);
    EXPECT_EQ(PositionOf(world.droppedResources[0].first), Vec3(0, 0, 8));
}

TEST_F(WorldResourcesControllerTest, SpawnerTakesEachTrunkKindFromThePoolOfTheSameName) {
    const struct {
        ResourceType resource;
        PolledObjectType pool;
    } cases[] = {
        {ResourceType::Trunk1, PolledObjectType::Trunk1},
        {ResourceType::Trunk2, PolledObjectType::Trunk2},
        {ResourceType::Trunk3, PolledObjectType::Trunk3},
        {ResourceType::CactusTrunkGreen, PolledObjectType::CactusTrunkGreen},
        {ResourceType::CactusTrunkYellow, PolledObjectType::CactusTrunkYellow},
        {ResourceType::CactusTrunkPurple, PolledObjectType::CactusTrunkPurple},
    };
    for (const auto& c : cases) {
        Resource* trunk = spawner->SpawnResource(c.resource);
        ASSERT_NE(trunk, nullptr);
        EXPECT_EQ(trunk->Type(), c.resource);
        // One of the two copies has left this pool. Together with the type check this shows that
        // the trunk came from the pool of its own name.
        EXPECT_EQ(Waiting(c.pool), 1u) << ObjectPool::PolledObjectTypeName(c.pool);
    }
    // Pins the pool's numbers, with purple at 4 and yellow at 5. Template data stores the pool
    // kind as a number, so renumbering would change what such data means.
    EXPECT_EQ(static_cast<int>(PolledObjectType::CactusTrunkYellow), 5);
    EXPECT_EQ(static_cast<int>(PolledObjectType::CactusTrunkPurple), 4);

    // 9 is outside the six resource kinds. The spawner answers with a Trunk1 and a warning, so
    // callers still get a usable trunk.
    Resource* fallback = spawner->SpawnResource(static_cast<ResourceType>(9));
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->Type(), ResourceType::Trunk1);
    EXPECT_TRUE(Logs().Contains(LogLevel::Warning, "Missing Tractor.ResourceType."));
}

TEST_F(WorldResourcesControllerTest, SpawnerWithoutItsPoolerServesNothingAndSaysWhy) {
    // The spawner outlives its pooler here. It has to notice that the object is destroyed and
    // return null, not call into it.
    Norix::Destroy(&pooler->GetSceneObject());

    EXPECT_EQ(spawner->SpawnResource(ResourceType::Trunk1), nullptr);
    EXPECT_EQ(spawner->SpawnUpgradeEffect(), nullptr);
    EXPECT_TRUE(Logs().Contains(LogLevel::Warning,
                                "Object of type ObjectPool.ObjectPooler has been destroyed. Here is null."));
}

}  // namespace
}  // namespace Tractor
