// A small level for the world's scenario tests: a pooler over in-code trunk and particle templates, the
// level's spawner and hub, and trees built in code with stages of chosen hit counts.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/Template.h"
#include "game/state/StateMachine.h"
#include "game/world/DestructedByStepsObject.h"
#include "game/world/LevelObjectsSpawner.h"
#include "game/world/SaveLoadController.h"
#include "pool/ObjectPooler.h"
#include "pool/PooledObjectsInfo.h"
#include "tests/support/EngineFixture.h"

namespace WorldTest {

// What each stage of a test tree takes and gives.
struct TreeStage {
    int hits = 1;
    int drop = 1;
    int cost = 1;
    int meshes = 1;  // particle meshes (Box, Sphere, Cone, ...)
    float sizeMultiplier = 1.0f;
};

class WorldFixture : public NorixTest::EngineFixture {
protected:
    // The effect template's particle settings.
    static constexpr float kEffectLifetime = 1.5f;
    static constexpr float kEffectStartSize = 0.5f;

    void SetUp() override;
    void TearDown() override;

    // A pooler for all eight kinds (trunk templates carry their kind; `startNumber` copies each), and the
    // level's spawner over it.
    void MakeLevelPool(int startNumber = 2);

    // A tree at `position` with a box collider, one child visual per stage (only stage 0's active, as level
    // data has it) and a residual, dropping `drop` trunks.
    Tractor::DestructedByStepsObject& MakeTree(const Norix::Vec3& position,
                                               const std::vector<TreeStage>& stages,
                                               Tractor::ResourceType drop = Tractor::ResourceType::Trunk1);

    // One hit as the miner deals it: counts the hit and, once the stage has taken its hits, raises the
    // destroy request (last stage only) and the destruction request. True when the requests were raised.
    static bool Hit(Tractor::DestructedByStepsObject& object);

    // Saves a record holding only these parts of the progress.
    void SaveProgress(const std::vector<std::int32_t>& steps,
                      const std::vector<Tractor::DroppedResourceData>& dropped = {});

    // Copies waiting in the pool of `type`.
    std::size_t Waiting(ObjectPool::PolledObjectType type) const;

    Norix::Transform* ground = nullptr;
    ObjectPool::ObjectPooler* pooler = nullptr;
    std::shared_ptr<Tractor::LevelObjectsSpawner> spawner;
    std::shared_ptr<Tractor::StateMachine> hub = std::make_shared<Tractor::StateMachine>();
    Tractor::SaveLoadController progress;
    // The context object of every warning, in order (the log capture keeps texts only).
    std::vector<const Norix::Object*> warningContexts;

private:
    int listener_ = 0;
    std::vector<std::unique_ptr<Norix::Template>> templates_;
    std::unique_ptr<ObjectPool::PooledObjectsInfo> info_;
};

}  // namespace WorldTest
