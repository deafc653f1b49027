// The collider activity pass over a level of 10,000 destructible objects: a pass after the tractor has moved
// (every collider checked, those crossing the radius switched), and a pass skipped because it stood still.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "game/world/CollidersActivityController.h"
#include "game/world/DestructedByStepsObject.h"

namespace {

constexpr int kSide = 100;        // objects per row of the square grid
constexpr float kSpacing = 2.0f;  // units between neighbours
constexpr float kStride = 2.5f;   // units the tractor moves between passes (squared 6.25: above the offset)

// A grid of trees with sphere colliders registered in the physics world, and a tractor in the middle.
class Level {
public:
    Level() {
        Norix::Log::SetEcho(false);
        host = engine.CreateObject("Level").AddComponent<Norix::Component>();
        tractor = &engine.CreateObject("Tractor").GetTransform();
        for (int z = 0; z < kSide; ++z) {
            for (int x = 0; x < kSide; ++x) {
                auto& object = engine.CreateObject("Tree");
                object.GetTransform().SetPosition(Norix::Vec3(x * kSpacing, 0.0f, z * kSpacing));
                auto* tree = object.AddComponent<Tractor::DestructedByStepsObject>();
                tree->mainCollider = object.AddComponent<Norix::SphereCollider>();
                objects.emplace_back(tree);
            }
        }
        controller = std::make_unique<Tractor::CollidersActivityController>(
            host, tractor, objects, Tractor::CollidersRefreshPreferences{});
        engine.Step(0.02f);
    }

    Norix::Engine engine;
    Norix::Component* host = nullptr;
    Norix::Transform* tractor = nullptr;
    std::vector<Norix::Ref<Tractor::DestructedByStepsObject>> objects;
    std::unique_ptr<Tractor::CollidersActivityController> controller;
};

// The tractor drives back and forth across the middle of the grid, one pass per stride.
void BM_CollidersPassAfterMove(benchmark::State& state) {
    Level level;
    const float middle = kSide * kSpacing * 0.5f;
    float x = middle * 0.5f;
    float direction = 1.0f;
    for (auto _ : state) {
        x += direction * kStride;
        if (x > middle * 1.5f || x < middle * 0.5f)
            direction = -direction;
        level.tractor->SetPosition(Norix::Vec3(x, 0.0f, middle));
        level.controller->RefreshPass();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(level.objects.size()));
    state.counters["ns_per_object"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(level.objects.size()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CollidersPassAfterMove)->Unit(benchmark::kMicrosecond);

// The tractor stands still: the pass ends after one distance check.
void BM_CollidersPassStandingStill(benchmark::State& state) {
    Level level;
    level.tractor->SetPosition(Norix::Vec3(kSide, 0.0f, kSide));
    level.controller->RefreshPass();
    for (auto _ : state)
        level.controller->RefreshPass();
}
BENCHMARK(BM_CollidersPassStandingStill);

}  // namespace

BENCHMARK_MAIN();
