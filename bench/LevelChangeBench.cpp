// The frames around a level change, played by the autoplay bot without a window in a data folder on the disk:
// from the moment the completion begins to the tenth frame after the next level has built its systems (the
// start of the game and the first change are left out). The
// longest of them, apart and together with the frame that activates the next level's scene (which builds the
// whole scene at once, and the heap allocations it makes), their 99th percentile and the median frame of play
// between changes, so a frame that waits for the disk shows up beside the one that builds a level.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "app/HeadlessRunner.h"
#include "app/TemporaryDataFolder.h"
#include "bench/FreshAutoplay.h"
#include "bench/HeapCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/FrameTimeStats.h"
#include "engine/scene/SceneManager.h"
#include "framework/registry/MC.h"
#include "game/flow/Level.h"
#include "game/flow/LevelsController.h"
#include "game/state/StateMachine.h"

namespace {

// Frames after the new level is built that still count as the change.
constexpr int kSettlingFrames = 10;
// The first change does what is done once in a run (the first background load, the file writer's start);
// the changes after it are measured.
constexpr int kLevels = 5;

struct Asker {};
const Asker kAsker;

// Whether the level runs undisturbed: built, in play, the completion not begun.
bool InPlay(Norix::Engine& engine) {
    const Tractor::LevelsController* levels = engine.FindFirstComponent<Tractor::LevelsController>();
    std::shared_ptr<Tractor::StateMachine> hub;
    General::MC::Instance().GetSingleComponent(&kAsker, hub);
    const Tractor::Level* level = levels ? levels->CurrentLevel() : nullptr;
    return levels && levels->LevelStage() == Tractor::LevelStage::Run && level && level->IsBuilt() && hub &&
           hub->CurrentGameState() == Tractor::GameState::Game;
}

void LevelChange(benchmark::State& state) {
    Norix::Log::SetEcho(false);
    const std::filesystem::path dataDir = Tractor::TemporaryDataFolder::Make();
    std::vector<double> changeSeconds;
    std::vector<double> playSeconds;
    double longest = 0.0;
    double longestActivation = 0.0;
    double longestOther = 0.0;
    std::size_t activationAllocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Tractor::HeadlessRunner runner(NorixBench::FreshAutoplay(dataDir, kLevels));
        if (!runner.Start()) {
            state.SkipWithError("the start scene did not load");
            break;
        }
        bool activated = false;
        const Norix::Connection activations =
            runner.GetEngine().GetSubsystem<Norix::SceneManager>().SceneLoadedCallback.Connect(
                [&activated](Norix::Scene&) { activated = true; });
        state.ResumeTiming();
        int changes = 0;  // the start-up, then every level change; the first two are not measured
        int settling = 0;
        while (!runner.Done()) {
            activated = false;
            const std::size_t allocationsBefore = NorixBench::HeapAllocations();
            const auto begin = std::chrono::steady_clock::now();
            runner.StepFrame();
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            const std::size_t allocations = NorixBench::HeapAllocations() - allocationsBefore;
            const bool inPlay = InPlay(runner.GetEngine());
            if (!inPlay && settling == 0)
                ++changes;
            settling = inPlay ? std::max(settling - 1, 0) : kSettlingFrames;
            if (changes < 3)
                continue;
            if (!inPlay || settling > 0) {
                changeSeconds.push_back(seconds);
                longest = std::max(longest, seconds);
                if (activated && seconds > longestActivation) {
                    longestActivation = seconds;
                    activationAllocations = allocations;
                }
                if (!activated)
                    longestOther = std::max(longestOther, seconds);
            } else {
                playSeconds.push_back(seconds);
            }
        }
        state.PauseTiming();
        if (runner.Stuck() || static_cast<int>(runner.Reports().size()) < kLevels) {
            state.SkipWithError("the bot did not complete the levels");
            break;
        }
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dataDir);
    if (changeSeconds.empty() || playSeconds.empty())
        return;
    state.counters["change_frames"] = static_cast<double>(changeSeconds.size());
    state.counters["change_longest_ms"] = longest * 1e3;
    state.counters["change_longest_but_activation_ms"] = longestOther * 1e3;
    state.counters["activation_longest_ms"] = longestActivation * 1e3;
    state.counters["activation_allocs"] = static_cast<double>(activationAllocations);
    state.counters["change_p99_ms"] = Norix::FrameTimeStats::Percentile(changeSeconds, 0.99) * 1e3;
    state.counters["play_median_us"] = Norix::FrameTimeStats::Percentile(playSeconds, 0.5) * 1e6;
}

BENCHMARK(LevelChange)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
