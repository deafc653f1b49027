// Rendering costs: building a frame's draw list headless (culling and instanced batching) for growing
// numbers of renderers, and whole frames of the showcase in a window (run under xvfb-run for llvmpipe),
// reported as median and 99th-percentile milliseconds split into simulation and rendering, with the draw
// calls per frame. Window benchmarks are skipped when no display can be opened.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/ShowcaseScene.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/sdl/DesktopFrontEnd.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"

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
    for (auto _ : state) {
        builder.Build(world, world.MainCamera(), list);
        benchmark::DoNotOptimize(list.opaque.data());
    }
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
    for (auto _ : state) {
        builder.Build(engine, frame);
        benchmark::DoNotOptimize(frame.uiGeometry.vertices.data());
    }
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

}  // namespace

BENCHMARK_MAIN();
