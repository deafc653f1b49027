// The cost of one frame per live component, and of raising an event with 1, 10 and 100 listeners.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

class Spinner : public Norix::Component {
public:
    float angle = 0.0f;
    void Update() override { angle += Norix::Time::DeltaTime(); }
};

void BM_EngineStep(benchmark::State& state) {
    Norix::Engine engine;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) engine.CreateObject("o").AddComponent<Spinner>();
    engine.Step(0.02f);
    for (auto _ : state) engine.Step(0.02f);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations() * count),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineStep)->Arg(10000);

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
