// The cost of one tween pass per active tween (1,000 endless moves, jumps, rotations and sequences), and of
// making a tween that completes in the next frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace Norix;

void Report(benchmark::State& state, int count) {
    state.SetItemsProcessed(state.iterations() * count);
    // kIsRate divides the tween count by the elapsed seconds and kInvert turns that over into
    // seconds per tween. One million tween updates in 0.05 s give 0.00000005, printed as 50n.
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations() * count),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Calls `make` once per new object with its transform and index. The tweens it starts must loop
// endlessly, or later passes would have less to update than the reported count.
template <class Make>
void RunPasses(benchmark::State& state, Make make) {
    Log::SetEcho(false);
    Engine engine;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        make(engine.CreateObject("o").GetTransform(), i);
    TweenRunner& runner = engine.GetSubsystem<TweenRunner>();
    // One engine step before timing keeps the work of a first frame out of the loop, which then
    // times the runner alone.
    engine.Step(0.02f);
    for (auto _ : state)
        runner.Update(0.016f);
    Report(state, count);
}

void BM_TweenPassMove(benchmark::State& state) {
    RunPasses(state, [](Transform& t, int i) {
        Tweens::Move(t, Vec3(static_cast<float>(i), 1, 0), 0.5f).SetLoops(-1, LoopType::Yoyo);
    });
}
BENCHMARK(BM_TweenPassMove)->Arg(1000);

void BM_TweenPassJump(benchmark::State& state) {
    RunPasses(state, [](Transform& t, int i) {
        Tweens::Jump(t, Vec3(static_cast<float>(i), 0, 2), 3.0f, 1, 0.5f)
            .SetLoops(-1)
            .SetLink(t.GetSceneObject());
    });
}
BENCHMARK(BM_TweenPassJump)->Arg(1000);

void BM_TweenPassRotate(benchmark::State& state) {
    RunPasses(state, [](Transform& t, int) {
        Tweens::Rotate(t, Vec3(0, 0, 180), 1.0f).SetEase(Ease::Linear).SetLoops(-1);
    });
}
BENCHMARK(BM_TweenPassRotate)->Arg(1000);

void BM_TweenPassSequence(benchmark::State& state) {
    RunPasses(state, [](Transform& t, int) {
        Sequence sequence = Tweens::CreateSequence();
        // One loop lasts 0.4 + 0.2 + 0.5 = 1.1 s, about 69 passes of 0.016 s. The scale ends at 1
        // again before the pause.
        sequence.AppendCallback([] {})
            .Append(Tweens::Scale(t, 1.25f, 0.4f))
            .Append(Tweens::Scale(t, 1.0f, 0.2f))
            .AppendInterval(0.5f)
            .SetLoops(-1);
    });
}
BENCHMARK(BM_TweenPassSequence)->Arg(1000);

void BM_TweenCreateAndComplete(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    Transform& target = engine.CreateObject("o").GetTransform();
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // The 0.01 s duration is shorter than the 0.02 s step below; a longer one would let tweens
        // pile up on the shared target from one iteration to the next.
        for (int i = 0; i < count; ++i)
            Tweens::Move(target, Vec3(1, 0, 0), 0.01f);
        engine.Step(0.02f);  // every one of them completes and is released in this frame
    }
    Report(state, count);
}
BENCHMARK(BM_TweenCreateAndComplete)->Arg(1000);

}  // namespace
BENCHMARK_MAIN();
