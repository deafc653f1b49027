// The cost of a frame over many live components (all updating, or few), of finding components by type over
// the loaded scenes and on one object, and of raising an event with 1, 10 and 100 listeners.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

constexpr int kLiveComponents = 10000;

class Spinner : public Norix::Component {
public:
    float angle = 0.0f;
    void Update() override { angle += Norix::Time::DeltaTime(); }
};

// Components that only hold data or react to callbacks, as most of a game's components do.
class Marker : public Norix::Component {
public:
    int value = 0;
};
class RareMarker : public Marker {};
class Tag : public Norix::Component {};

// An interface implemented by a component, looked up through the component lookup.
class Interaction {
public:
    virtual ~Interaction() = default;
    virtual int Strength() const = 0;
};
class Lever : public Norix::Component, public Interaction {
public:
    int Strength() const override { return 3; }
};

void CountComponents(benchmark::State& state, int count) {
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations() * count),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_EngineStep(benchmark::State& state) {
    Norix::Engine engine;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) engine.CreateObject("o").AddComponent<Spinner>();
    engine.Step(0.02f);
    for (auto _ : state) engine.Step(0.02f);
    CountComponents(state, count);
}
BENCHMARK(BM_EngineStep)->Arg(kLiveComponents);

// One component in `range(0)` updates; the others have no per-frame work.
void BM_EngineStepFewUpdating(benchmark::State& state) {
    Norix::Engine engine;
    const auto every = static_cast<int>(state.range(0));
    for (int i = 0; i < kLiveComponents; ++i) {
        Norix::SceneObject& object = engine.CreateObject("o");
        if (i % every == 0)
            object.AddComponent<Spinner>();
        else
            object.AddComponent<Marker>();
    }
    engine.Step(0.02f);
    for (auto _ : state) engine.Step(0.02f);
    CountComponents(state, kLiveComponents);
}
BENCHMARK(BM_EngineStepFewUpdating)->Arg(100)->Arg(10);

// A scene of objects with two components each; one object in 100 carries the searched type.
void FillScene(Norix::Engine& engine) {
    for (int i = 0; i < kLiveComponents / 2; ++i) {
        Norix::SceneObject& object = engine.CreateObject("o");
        object.AddComponent<Tag>();
        if (i % 100 == 99)
            object.AddComponent<RareMarker>();
        else
            object.AddComponent<Marker>();
    }
    engine.Step(0.02f);
}

void BM_FindComponents(benchmark::State& state) {
    Norix::Engine engine;
    FillScene(engine);
    for (auto _ : state) benchmark::DoNotOptimize(engine.FindComponents<RareMarker>());
    CountComponents(state, kLiveComponents);
}
BENCHMARK(BM_FindComponents);

// The only Lever sits on the last object made.
void BM_FindFirstComponent(benchmark::State& state) {
    Norix::Engine engine;
    FillScene(engine);
    engine.CreateObject("lever").AddComponent<Lever>();
    for (auto _ : state) benchmark::DoNotOptimize(engine.FindFirstComponent<Lever>());
    CountComponents(state, kLiveComponents);
}
BENCHMARK(BM_FindFirstComponent);

// One object with eight components; the looked-up one comes last, by class or by an interface.
template <class Wanted>
void BM_GetComponent(benchmark::State& state) {
    Norix::Engine engine;
    Norix::SceneObject& object = engine.CreateObject("o");
    for (int i = 0; i < 6; ++i) object.AddComponent<Tag>();
    object.AddComponent<Lever>();
    for (auto _ : state) benchmark::DoNotOptimize(object.GetComponent<Wanted>());
}
BENCHMARK(BM_GetComponent<Lever>);
BENCHMARK(BM_GetComponent<Interaction>);

void BM_EventInvoke(benchmark::State& state) {
    Norix::Event<int> event;
    int sum = 0;
    for (int i = 0; i < state.range(0); ++i) event.Add([&sum](int v) { sum += v; });
    for (auto _ : state) {
        event.Invoke(1);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_EventInvoke)->Arg(1)->Arg(10)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
