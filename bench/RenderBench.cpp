// Rendering costs: building a frame's draw list headless (culling and instanced batching) for growing
// numbers of renderers, and whole frames in a window (run under xvfb-run for llvmpipe): the showcase, and the
// game's first level played by the autoplay bot beside an empty frame (clear and present) in the same run.
// Frame times are medians and 99th percentiles in milliseconds, with the draw calls and the heap allocations
// per frame (operator new on any thread; the GL driver's own C allocations are not counted). Window
// benchmarks are skipped when no display can be opened.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/AutoplayBot.h"
#include "app/ShowcaseScene.h"
#include "app/StartScene.h"
#include "bench/HeapCounter.h"
#include "engine/core/Log.h"
#include "engine/core/PersistentData.h"
#include "engine/core/SceneObject.h"
#include "engine/particles/ParticleTypes.h"
#include "engine/platform/FrameTimeStats.h"
#include "engine/platform/sdl/DesktopFrontEnd.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/gles/GlesRenderer.h"
#include "engine/scene/SceneTypes.h"
#include "engine/ui/UiTypes.h"
#include "framework/registry/MC.h"
#include "framework/saveload/SLComponent.h"
#include "game/flow/GameTypes.h"
#include "game/state/ProjectData.h"
#include "game/upgrades/UpgradeModel.h"

namespace {

// `count` renderers on a grid in front of the camera, spread over 4 meshes and 4 materials; half of them
// lie outside the view and are culled.
void BM_BuildDrawList(benchmark::State& state) {
    Norix::Log::SetEcho(false);
    Norix::Engine engine;
    auto& eye = engine.CreateObject("camera");
    eye.GetTransform().SetPosition(Norix::Vec3(0, 20, -30));
    eye.GetTransform().LookAt(Norix::Vec3(0, 0, 20));
    eye.AddComponent<Norix::Camera>();
    std::vector<std::unique_ptr<Norix::Material>> materials;
    for (int i = 0; i < 4; ++i)
        materials.push_back(std::make_unique<Norix::Material>("m", Norix::Color{}));
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto& object = engine.CreateObject("thing");
        const float side = i % 2 == 0 ? 1.0f : -1.0f;  // odd ones behind the camera
        object.GetTransform().SetPosition(Norix::Vec3(static_cast<float>(i % 40) - 20.0f, 0.0f,
                                                      side * (static_cast<float>(i / 40) * 0.5f + 5.0f)));
        auto* renderer = object.AddComponent<Norix::MeshRenderer>();
        renderer->SetMesh(static_cast<Norix::PrimitiveType>(i % 4));
        renderer->SetMaterial(materials[static_cast<std::size_t>(i / 4 % 4)].get());
    }
    engine.Step(0.02f);
    Norix::DrawListBuilder builder;
    Norix::DrawList list;
    auto& world = Norix::RenderWorld::Of(engine);
    builder.Build(world, world.MainCamera(), list);
    const std::size_t before = NorixBench::HeapAllocations();
    for (auto _ : state) {
        builder.Build(world, world.MainCamera(), list);
        benchmark::DoNotOptimize(list.opaque.data());
    }
    state.counters["allocs_per_build"] =
        static_cast<double>(NorixBench::HeapAllocations() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["draw_calls"] = static_cast<double>(list.DrawCallCount());
    state.counters["visible"] = static_cast<double>(list.visibleRenderers);
}
BENCHMARK(BM_BuildDrawList)->Arg(100)->Arg(1000)->Arg(10000);

// The showcase's whole frame built headless: scene draw list, UI draw list and UI triangles.
void BM_BuildShowcaseFrame(benchmark::State& state) {
    Norix::Log::SetEcho(false);
    Norix::Engine engine;
    Tractor::ShowcaseScene scene(engine);
    engine.Step(0.02f);
    Norix::FrameBuilder builder;
    Norix::RenderFrame frame;
    builder.Build(engine, frame);
    const std::size_t before = NorixBench::HeapAllocations();
    for (auto _ : state) {
        builder.Build(engine, frame);
        benchmark::DoNotOptimize(frame.uiGeometry.vertices.data());
    }
    state.counters["allocs_per_build"] =
        static_cast<double>(NorixBench::HeapAllocations() - before) / static_cast<double>(state.iterations());
    state.counters["draw_calls"] = static_cast<double>(frame.scene.DrawCallCount());
    state.counters["instances"] = static_cast<double>(frame.scene.InstanceCount());
}
BENCHMARK(BM_BuildShowcaseFrame);

// Frames of the showcase in a window of `width` x `height`, unpaced. One benchmark iteration is one frame;
// the counters give the per-frame split.
void BM_ShowcaseWindowFrame(benchmark::State& state) {
    Norix::Log::SetEcho(false);
    Norix::Engine engine(Norix::EngineSettings{.manualClock = false});
    Norix::WindowOptions options;
    options.width = static_cast<int>(state.range(0));
    options.height = static_cast<int>(state.range(1));
    options.multisamples = static_cast<int>(state.range(2));
    std::string error;
    auto frontEnd = Norix::DesktopFrontEnd::Open(engine, options, &error);
    if (!frontEnd) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    Tractor::ShowcaseScene scene(engine);
    frontEnd->SetPacing(false);
    for (int i = 0; i < 10; ++i)
        frontEnd->Frame();
    frontEnd->ResetStats();
    for (auto _ : state)
        frontEnd->Frame();
    const Norix::FrameTimeStats& stats = frontEnd->Stats();
    state.counters["sim_median_ms"] = stats.Simulation().median * 1000.0;
    state.counters["sim_p99_ms"] = stats.Simulation().p99 * 1000.0;
    state.counters["render_median_ms"] = stats.Rendering().median * 1000.0;
    state.counters["render_p99_ms"] = stats.Rendering().p99 * 1000.0;
    state.counters["draw_calls"] = static_cast<double>(stats.MedianDrawCalls());
    state.counters["ui_draw_calls"] = static_cast<double>(stats.MedianUiDrawCalls());
    state.SetLabel(frontEnd->Window().RendererDescription());
}
BENCHMARK(BM_ShowcaseWindowFrame)
    ->Args({360, 640, 0})
    ->Args({720, 1280, 0})
    ->Args({720, 1280, 4})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

// The game from its start scene, with the autoplay bot playing a level (the first, or a later one with its
// obstacles from a progress record that has reached it), in a window of `width` x `height` at a render
// quality (0 low, 1 medium, 2 high). One iteration is one level frame followed by one empty frame, so both
// see the same load. Counters: the medians of both and their ratio, allocations per whole frame (every
// thread: the game, the bot and the GL driver's C++ parts), and allocations of the renderer's own code
// (building and drawing the frame, on the calling thread) measured on a second renderer in the same context
// once its storage has been sized.
void BM_LevelWindowFrame(benchmark::State& state) {
    Norix::Log::SetEcho(false);
    Norix::RegisterSceneTypes();
    Norix::RegisterParticleTypes();
    Norix::RegisterRenderTypes();
    Norix::RegisterUiTypes();
    Tractor::RegisterGameTypes();
    General::MC::ResetInstance();
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("tractor-render-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    Norix::PersistentData::SetPath(dataDir.string());
    if (const auto level = static_cast<std::int32_t>(state.range(3)); level > 1) {
        Tractor::ProjectData reached;
        reached.currentLevelIndex = level;
        reached.upgradesModel = Tractor::UpgradeModel().GetForGame();
        General::SLComponent::Instance().TrySave(reached);
    }
    {
        Norix::Engine engine(Norix::EngineSettings{.manualClock = false});
        const Norix::RenderQuality quality =
            Norix::RenderQuality::For(static_cast<Norix::QualityLevel>(state.range(2)));
        Norix::WindowOptions options;
        options.width = static_cast<int>(state.range(0));
        options.height = static_cast<int>(state.range(1));
        options.multisamples = quality.multisamples;
        std::string error;
        auto frontEnd = Norix::DesktopFrontEnd::Open(engine, options, &error);
        if (!frontEnd) {
            state.SkipWithError(("no window: " + error).c_str());
            return;
        }
        frontEnd->SetQuality(quality);
        const Tractor::StartScene scene(engine, "");
        Tractor::AutoplayBot::Attach(engine);
        frontEnd->SetPacing(false);
        // The level loads in the background; play on until it is drawn.
        auto& world = Norix::RenderWorld::Of(engine);
        for (int i = 0; i < 2000 && (world.Renderers().size() < 100 || i < 60); ++i)
            frontEnd->Frame();

        std::vector<double> frameSeconds, emptySeconds;
        const std::size_t before = NorixBench::HeapAllocations();
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            frontEnd->Frame();
            frameSeconds.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            emptySeconds.push_back(frontEnd->PresentEmptyFrame());
        }
        const std::size_t perRun = NorixBench::HeapAllocations() - before;

        std::string createError;
        auto renderer = Norix::GlesRenderer::Create(&createError);
        Norix::FrameBuilder builder;
        builder.SetQuality(quality);
        Norix::RenderFrame frame;
        std::size_t rendererAllocations = 0;
        // The first frames size its storage (the particles and trunks on screen vary); the rest are counted.
        constexpr int kSizingFrames = 10;
        constexpr int kRendererFrames = 60;
        for (int i = 0; renderer && i < kSizingFrames + kRendererFrames; ++i) {
            frontEnd->Frame();
            const std::size_t start = NorixBench::ThreadHeapAllocations();
            builder.Build(engine, frame);
            renderer->Render(frame);
            if (i >= kSizingFrames)
                rendererAllocations += NorixBench::ThreadHeapAllocations() - start;
        }
        const double frames = static_cast<double>(state.iterations());
        const double frameMedian = Norix::FrameTimeStats::Percentile(frameSeconds, 0.5);
        const double emptyMedian = Norix::FrameTimeStats::Percentile(emptySeconds, 0.5);
        state.counters["frame_median_ms"] = frameMedian * 1000.0;
        state.counters["frame_p99_ms"] = Norix::FrameTimeStats::Percentile(frameSeconds, 0.99) * 1000.0;
        state.counters["empty_median_ms"] = emptyMedian * 1000.0;
        state.counters["frame_per_empty"] = emptyMedian > 0.0 ? frameMedian / emptyMedian : 0.0;
        state.counters["draw_calls"] = static_cast<double>(frontEnd->LastFrame().sceneDrawCalls);
        state.counters["shadow_draw_calls"] = static_cast<double>(frontEnd->LastFrame().shadowDrawCalls);
        state.counters["allocs_per_frame"] = static_cast<double>(perRun) / frames;
        state.counters["renderer_allocs_per_frame"] =
            static_cast<double>(rendererAllocations) / kRendererFrames;
        state.SetLabel(frontEnd->Window().RendererDescription());
        frontEnd->Quit();
    }
    General::MC::ResetInstance();
    Norix::PersistentData::SetPath({});
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_LevelWindowFrame)
    ->ArgNames({"width", "height", "quality", "level"})
    ->Args({720, 1280, 0, 1})
    ->Args({1280, 720, 0, 1})
    ->Args({720, 1280, 1, 1})
    ->Args({1280, 720, 1, 1})
    ->Args({720, 1280, 2, 1})
    ->Args({720, 1280, 0, 14})
    ->Args({1280, 720, 0, 14})
    ->Args({720, 1280, 2, 14})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(400);

}  // namespace

BENCHMARK_MAIN();
