// A whole level played by the autoplay bot without a window, from an empty data folder: the simulation's
// frames per second (game frames of 1/60 s stepped as fast as the machine allows, no rendering) and the
// distribution of the frame times over the level (median and 99th percentile).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "app/HeadlessRunner.h"
#include "app/TemporaryDataFolder.h"
#include "bench/FreshAutoplay.h"
#include "engine/core/Log.h"
#include "engine/platform/FrameTimeStats.h"

namespace {

void FullLevelWithAutoplay(benchmark::State& state) {
    Norix::Log::SetEcho(false);
    const std::filesystem::path dataDir = Tractor::TemporaryDataFolder::Make();
    std::vector<double> frameSeconds;
    double levelSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        Tractor::HeadlessRunner runner(NorixBench::FreshAutoplay(dataDir, 1));
        if (!runner.Start()) {
            state.SkipWithError("the start scene did not load");
            break;
        }
        state.ResumeTiming();
        while (!runner.Done()) {
            const auto begin = std::chrono::steady_clock::now();
            runner.StepFrame();
            frameSeconds.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        }
        state.PauseTiming();
        if (runner.Stuck() || runner.Reports().empty()) {
            state.SkipWithError("the bot did not complete the level");
            break;
        }
        levelSeconds = runner.Reports().front().seconds;
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dataDir);
    if (frameSeconds.empty())
        return;
    double total = 0.0;
    for (double seconds : frameSeconds)
        total += seconds;
    state.counters["frames"] =
        static_cast<double>(frameSeconds.size()) / static_cast<double>(state.iterations());
    state.counters["fps"] = static_cast<double>(frameSeconds.size()) / total;
    state.counters["median_us"] = Norix::FrameTimeStats::Percentile(frameSeconds, 0.5) * 1e6;
    state.counters["p99_us"] = Norix::FrameTimeStats::Percentile(frameSeconds, 0.99) * 1e6;
    state.counters["level_game_s"] = levelSeconds;
}

BENCHMARK(FullLevelWithAutoplay)->Unit(benchmark::kSecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
