// What the diagnostics cost a frame: one logged message reaching "Debugger.txt" when the file already holds a
// mebibyte (against rewriting the whole file for every message, as a naive log does), and the performance
// monitor's work per frame while shown, while hidden, and with no monitor at all.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "diagnostics/DebuggerComponent.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PersistentData.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/FrameMetrics.h"
#include "engine/platform/PerformanceMonitor.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace Norix;

constexpr std::size_t kMebibyte = 1024 * 1024;
const std::string kMessage = "Object of type Tractor.UpgradeModel was not found in the Mediator.";

// A temporary persistent data folder for one benchmark, removed afterwards.
class DataFolder {
public:
    DataFolder() {
        std::random_device device;
        path_ = std::filesystem::temp_directory_path() / ("norix-bench-" + std::to_string(device()));
        std::filesystem::create_directories(path_);
        PersistentData::SetPath(path_.string());
    }
    ~DataFolder() {
        PersistentData::SetPath({});
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::filesystem::path File(const char* name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// A previous run's log of about `bytes` bytes of messages.
std::string PreviousLog(std::size_t bytes) {
    std::string text = "\nTractorTolvane manual 0.1.0v\nguid Norix 0.1.0 12/17/26 17:57:25\n";
    while (text.size() < bytes)
        text += "\n12/17/2026 17:57:25 Warning\n" + kMessage + "\n\n";
    return text;
}

void BM_LogMessage(benchmark::State& state) {
    Log::SetEcho(false);
    const DataFolder folder;
    const auto file = folder.File(General::DebuggerComponent::kFileName);
    std::ofstream(file, std::ios::binary) << PreviousLog(static_cast<std::size_t>(state.range(0)) * 1024);
    {
        Engine engine;
        engine.CreateObject("Debugger").AddComponent<General::DebuggerComponent>();
        Log::Info("The file is written whole at the first message.");
        for (auto _ : state)
            Log::Info(kMessage);
        state.counters["file MiB"] = static_cast<double>(std::filesystem::file_size(file)) / kMebibyte;
    }
    General::DebuggerComponent::EndSession();
}
BENCHMARK(BM_LogMessage)->Arg(0)->Arg(1024)->ArgName("previous KiB");

// The naive way for comparison: the whole text rewritten for every message.
void BM_LogMessageRewritingTheFile(benchmark::State& state) {
    const DataFolder folder;
    const auto file = folder.File("Rewritten.txt");
    std::string buffer = PreviousLog(kMebibyte);
    for (auto _ : state) {
        buffer += "\n12/17/2026 17:57:25 Log\n" + kMessage + "\n\n";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << buffer;
    }
}
BENCHMARK(BM_LogMessageRewritingTheFile);

// No monitor; one never shown (as at start); one shown once and hidden again; one shown.
enum class Monitor { None, Hidden, HiddenAgain, Shown };

void BM_MonitorFrame(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    const auto monitor = static_cast<Monitor>(state.range(0));
    if (monitor != Monitor::None) {
        SceneObject& object = engine.CreateObject("PerformanceMonitor");
        object.SetActive(monitor != Monitor::Hidden);
        object.AddComponent<PerformanceMonitor>();
        object.SetActive(monitor == Monitor::Shown);
    }
    FrameMetrics& metrics = engine.GetSubsystem<FrameMetrics>();
    UiSystem& ui = engine.GetSubsystem<UiSystem>();
    UiDrawList list;
    const FrameSample sample{0.002, 0.010, 40, 6};
    for (auto _ : state) {
        metrics.Record(sample, 1.0 / 60.0);
        engine.Step(1.0f / 60.0f);
        ui.BuildDrawList(list);
        benchmark::DoNotOptimize(list.primitives.size());
    }
}
BENCHMARK(BM_MonitorFrame)
    ->Arg(static_cast<int>(Monitor::None))
    ->Arg(static_cast<int>(Monitor::Hidden))
    ->Arg(static_cast<int>(Monitor::HiddenAgain))
    ->Arg(static_cast<int>(Monitor::Shown))
    ->ArgName("none/hidden/hidden again/shown");

}  // namespace

BENCHMARK_MAIN();
