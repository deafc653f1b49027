// Saving and loading a large progress record (1,000 object stages, 2,000 trunks on the ground, 200 in the
// body), whole and step by step: JSON writing and reading, the hexadecimal UTF-16 encoding and decoding, and
// the atomic file write (with its flush to the disk) and read. The share of the encoding is encode / save and
// decode / load.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/core/PersistentData.h"
#include "engine/scene/JsonFieldReader.h"
#include "engine/scene/JsonFieldWriter.h"
#include "framework/saveload/BinaryEncryption.h"
#include "framework/saveload/SLComponent.h"
#include "game/state/ProjectData.h"
#include "game/upgrades/UpgradeModel.h"

namespace {

// Every value is derived from a loop index or a constant, so each benchmark works on an identical
// record, and the times of encoding and saving can be set against each other.
Tractor::ProjectData LargeProgress() {
    Tractor::ProjectData data;
    data.currentLevelIndex = 12;
    data.coinsNumber = 987654;
    for (int i = 0; i < 1000; ++i)
        data.destructedByStepsObjectSteps.push_back(i % 4);
    for (int i = 0; i < 2000; ++i) {
        const auto type = static_cast<Tractor::ResourceType>(i % 6);
        // For i = 10 this adds type 10 % 6 = 4 at (3.7, 0.16, -11.3) with a last argument of 1 +
        // 10 % 9 = 2. Types cycle through 0 to 5 and the last argument through 1 to 9.
        data.droppedResources.emplace_back(type, Norix::Vec3(i * 0.37f, 0.16f, -i * 1.13f), 1 + i % 9);
    }
    for (int i = 0; i < 200; ++i)
        data.bodyContainedResources.emplace_back(static_cast<Tractor::ResourceType>(i % 6), 2 + i % 5);
    Tractor::UpgradeModel model;
    model.SetFromUI(Tractor::UpgradeModel::WheelsSpeed, 3, 1.15f);
    model.SetFromUI(Tractor::UpgradeModel::BodyCapacity, 4, 24.0f);
    // Asked for only after both SetFromUI calls, so the record is built from a model that already
    // holds the two upgrades.
    data.upgradesModel = model.GetForGame();
    data.fullDestructedTreesNumber = 250;
    return data;
}

// A private persistent data folder for the run, removed at exit.
class BenchFolder {
public:
    BenchFolder() {
        // mkdtemp overwrites the six X characters with a unique suffix, so the pattern must be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/norix-bench-XXXXXX";
        path_ = mkdtemp(pattern);
        Norix::PersistentData::SetPath(path_);
        Norix::Log::SetEcho(false);
    }
    ~BenchFolder() {
        std::error_code ignored;
        // The error_code overload reports a failed removal through its argument; an exception
        // leaving a destructor would end the program.
        std::filesystem::remove_all(path_, ignored);
    }

private:
    std::string path_;
};

// Takes the size of one iteration's data and multiplies it by the iterations run: 300 iterations
// of 2,000 bytes count as 600,000 bytes, which the library divides by the time for a rate.
void SetBytes(benchmark::State& state, std::size_t bytes) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_SaveProgress(benchmark::State& state) {
    Tractor::ProjectData data = LargeProgress();
    for (auto _ : state) {
        if (!General::SLComponent::Instance().TrySave(data))
            state.SkipWithError("save failed");
    }
    // The size comes from the file left by the last save, read after the timed loop, so the rate
    // is in bytes as stored and not in bytes of JSON.
    SetBytes(state, Norix::FileSystem::ReadText(Norix::PersistentData::FilePath("norixconfig.slsy")).size());
}
BENCHMARK(BM_SaveProgress)->Unit(benchmark::kMillisecond);

void BM_LoadProgress(benchmark::State& state) {
    Tractor::ProjectData saved = LargeProgress();
    // One save before the loop gives every timed load the same file to read.
    General::SLComponent::Instance().TrySave(saved);
    for (auto _ : state) {
        // A new record per iteration keeps one load from building on the last; its construction
        // and destruction are part of the measured time.
        Tractor::ProjectData data;
        if (!General::SLComponent::Instance().TryLoad(data))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(data);
    }
    SetBytes(state, Norix::FileSystem::ReadText(Norix::PersistentData::FilePath("norixconfig.slsy")).size());
}
BENCHMARK(BM_LoadProgress)->Unit(benchmark::kMillisecond);

void BM_WriteJson(benchmark::State& state) {
    Tractor::ProjectData data = LargeProgress();
    for (auto _ : state)
        benchmark::DoNotOptimize(Norix::ToJson(data));
    SetBytes(state, Norix::ToJson(data).size());
}
BENCHMARK(BM_WriteJson)->Unit(benchmark::kMillisecond);

void BM_ReadJson(benchmark::State& state) {
    const std::string json = Norix::ToJson(LargeProgress());
    for (auto _ : state) {
        Tractor::ProjectData data;
        Norix::FromJson(json, data);
        benchmark::DoNotOptimize(data);
    }
    SetBytes(state, json.size());
}
BENCHMARK(BM_ReadJson)->Unit(benchmark::kMillisecond);

void BM_EncodeHexUtf16(benchmark::State& state) {
    const std::string json = Norix::ToJson(LargeProgress());
    General::SaveLoad::BinaryEncryption encryption;
    for (auto _ : state)
        benchmark::DoNotOptimize(encryption.Encode(json));
    // The rate counts the JSON going in, while the decoding benchmark counts the hexadecimal text
    // going in. Compare the two by time per iteration, not by bytes per second.
    SetBytes(state, json.size());
}
BENCHMARK(BM_EncodeHexUtf16)->Unit(benchmark::kMillisecond);

void BM_DecodeHexUtf16(benchmark::State& state) {
    General::SaveLoad::BinaryEncryption encryption;
    const std::string hex = encryption.Encode(Norix::ToJson(LargeProgress()));
    // Declared outside the loop so that one string receives every decode and its storage can be
    // reused.
    std::string json;
    for (auto _ : state) {
        encryption.Decode(hex, json);
        benchmark::DoNotOptimize(json);
    }
    SetBytes(state, hex.size());
}
BENCHMARK(BM_DecodeHexUtf16)->Unit(benchmark::kMillisecond);

void BM_WriteFileAtomically(benchmark::State& state) {
    General::SaveLoad::BinaryEncryption encryption;
    const std::string hex = encryption.Encode(Norix::ToJson(LargeProgress()));
    const std::string path = Norix::PersistentData::FilePath("bench-write.slsy");
    // The text is encoded beforehand and each iteration writes the same path, so only replacing an
    // existing file is timed after the first write.
    for (auto _ : state)
        Norix::FileSystem::WriteText(path, hex);
    SetBytes(state, hex.size());
}
BENCHMARK(BM_WriteFileAtomically)->Unit(benchmark::kMillisecond);

void BM_ReadFile(benchmark::State& state) {
    General::SaveLoad::BinaryEncryption encryption;
    const std::string hex = encryption.Encode(Norix::ToJson(LargeProgress()));
    const std::string path = Norix::PersistentData::FilePath("bench-read.slsy");
    // Written just before it is read, so the reads are likely to come from the system's page cache
    // rather than the disk.
    Norix::FileSystem::WriteText(path, hex);
    for (auto _ : state)
        benchmark::DoNotOptimize(Norix::FileSystem::ReadText(path));
    SetBytes(state, hex.size());
}
BENCHMARK(BM_ReadFile)->Unit(benchmark::kMillisecond);

}  // namespace

// Written out in place of BENCHMARK_MAIN so that the folder can be set up around the run. Unknown
// arguments return before it is created.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Must exist before the benchmarks run, since they build their paths through PersistentData;
    // it is destroyed when main returns, after the last of them.
    BenchFolder folder;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
