// One frame of a fully upgraded tractor driving into a tree while it mines it: a full body of 60 trunks and
// three crusher capsules of 5 disks with 12 teeth each. Measures the tractor's own per-frame step and the
// whole engine frame around it, and counts the heap allocations of each through a replaced operator new.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/ui/Joystick.h"
#include "framework/registry/MC.h"
#include "game/flow/GameTypes.h"
#include "game/state/StateMachine.h"
#include "game/tractor/Tooth.h"
#include "game/tractor/Tractor.h"
#include "game/upgrades/TractorUpgradeHandler.h"
#include "game/upgrades/UpgradeModel.h"
#include "game/world/DestructedByStepsObject.h"
#include "game/world/LevelObjectsSpawner.h"
#include "pool/ObjectPooler.h"
#include "pool/PooledObjectsInfo.h"

#include "bench/HeapCounter.h"

namespace {

constexpr int kTrunks = 60;
constexpr float kFrame = 0.02f;

// The level around the tractor: types, pool, a tree in front of the crusher, the upgrade model.
class TractorScene {
public:
    TractorScene() {
        Norix::Log::SetEcho(false);
        Tractor::RegisterGameTypes();
        General::MC::ResetInstance();
        General::MC::Instance().Add(std::make_shared<Tractor::UpgradeModel>(), General::SetMode::None);
        MakePool();
        MakeTree();
        MakeTractor();
        joystick->SetDirection(Norix::Vec2(0.0f, 1.0f));
        for (int i = 0; i < 30; ++i)
            engine.Step(kFrame);  // the trunks land on their slots
        Check();
    }
    ~TractorScene() { General::MC::ResetInstance(); }

    Norix::Engine engine;
    Tractor::Tractor* tractor = nullptr;

private:
    void MakePool() {
        auto& assets = engine.GetSubsystem<Norix::AssetDatabase>();
        Norix::SceneObject& object = engine.CreateObject("ObjectPooler");
        object.SetActive(false);
        auto* pooler = object.AddComponent<ObjectPool::ObjectPooler>();
        pooler->pooledObjectsInfo = assets.Load<ObjectPool::PooledObjectsInfo>("configs/pooled_objects.json");
        object.SetActive(true);
        spawner = std::make_shared<Tractor::LevelObjectsSpawner>(pooler);
    }

    void MakeTree() {
        Norix::SceneObject& root = engine.CreateObject("Tree");
        root.GetTransform().SetPosition(Norix::Vec3(0.0f, 0.0f, 3.1f));
        auto* collider = root.AddComponent<Norix::CapsuleCollider>();
        collider->SetRadius(0.45f);
        collider->SetHeight(2.4f);
        collider->SetCenter(Norix::Vec3(0.0f, 1.2f, 0.0f));
        auto* tree = root.AddComponent<Tractor::DestructedByStepsObject>();
        tree->mainCollider = collider;
        Norix::SceneObject& visual = engine.CreateObject("Stage0", &root.GetTransform());
        visual.AddComponent<Norix::MeshRenderer>();
        Tractor::StageOfDestructionDescription stage;
        stage.hitsForDestructing = 1000000000;
        stage.renderer = &visual;
        tree->destroyingSteps.push_back(stage);
        tree->currentRendererTransform = &visual.GetTransform();
    }

    void MakeTractor() {
        auto& assets = engine.GetSubsystem<Norix::AssetDatabase>();
        joystick = engine.CreateObject("Joystick").AddComponent<Norix::Joystick>();
        joystick->SetHandleRange(1.0f);
        Norix::Template* source = assets.LoadTemplate("templates/tractor/tractor.json");
        if (!source)
            throw std::runtime_error("no tractor template");
        tractor = Norix::Instantiate(*source)->GetComponent<Tractor::Tractor>();
        tractor->joystick = joystick;
        tractor->crusherData.right.maxAdditionalDisks = 5;
        tractor->crusherData.left.maxAdditionalDisks = 5;
        std::vector<Tractor::Resource*> saved;
        for (int i = 0; i < kTrunks; ++i)
            saved.push_back(spawner->SpawnResource(Tractor::ResourceType::Trunk1));
        tractor->Init(&saved);

        Tractor::GameUpgradesModel upgrades = Tractor::UpgradeModel().GetForGame();
        const std::uint32_t mainDisks =
            static_cast<std::uint32_t>(tractor->crusherData.main.maxAdditionalDisks);
        upgrades.levels = Tractor::UpgradesLevelData(mainDisks + 5, 1, 8, 2, 1, 1);
        upgrades.bodyCapacity = kTrunks;
        upgrades.toothSizeMultiplier = 1.2f;
        handler = std::make_unique<Tractor::TractorUpgradeHandler>(*tractor, upgrades, hub, spawner);
    }

    void Check() const {
        int disks = 0;
        for (const Tractor::CrusherCapsuleData* capsule :
             {&tractor->crusherData.main, &tractor->crusherData.right, &tractor->crusherData.left})
            disks += capsule->disksContainer->DisksCount();
        const auto teeth = engine.FindComponents<Tractor::Tooth>().size();
        if (tractor->ContainedResourcesNumber() != kTrunks || disks != 15 || teeth != 180 ||
            !tractor->miner->IsMiningNow())
            throw std::runtime_error("the benchmark scene is not as described");
    }

    std::shared_ptr<Tractor::LevelObjectsSpawner> spawner;
    std::shared_ptr<Tractor::StateMachine> hub = std::make_shared<Tractor::StateMachine>();
    std::unique_ptr<Tractor::TractorUpgradeHandler> handler;
    Norix::Joystick* joystick = nullptr;
};

void ReportAllocations(benchmark::State& state, std::size_t before) {
    const auto allocations = static_cast<double>(NorixBench::HeapAllocations() - before);
    state.counters["allocs_per_iter"] = allocations / static_cast<double>(state.iterations());
}

// The tractor's own per-frame step: drive (blocked by the tree, still turning), place 60 trunks, spin 15
// disks.
void BM_TractorPerFrameStep(benchmark::State& state) {
    TractorScene scene;
    const std::size_t before = NorixBench::HeapAllocations();
    for (auto _ : state)
        scene.tractor->Update();
    ReportAllocations(state, before);
}
BENCHMARK(BM_TractorPerFrameStep);

// A whole engine frame with that tractor: physics steps, the step above, the miner's shake and hits, tweens,
// the vehicle and driver animators.
void BM_TractorEngineFrame(benchmark::State& state) {
    TractorScene scene;
    const std::size_t before = NorixBench::HeapAllocations();
    for (auto _ : state)
        scene.engine.Step(kFrame);
    ReportAllocations(state, before);
}
BENCHMARK(BM_TractorEngineFrame);

}  // namespace

BENCHMARK_MAIN();
