// The cost of the UI's per-frame work on a HUD-sized tree (panels of images, filled bars and text labels):
// building the draw list, and routing a tap (layout, two hit tests and a click).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace Norix;

RectTransform& AddRect(Engine& engine, Transform& parent, Vec2 corner, Vec2 size) {
    auto* rect = engine.CreateObject("rect", &parent).AddComponent<RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(corner);
    return *rect;
}

// `panels` panels of one background, one radial dial, one horizontal bar and one two-line label each.
Canvas& BuildHud(Engine& engine, int panels) {
    SceneObject& root = engine.CreateObject("Canvas");
    root.AddComponent<RectTransform>();
    auto* canvas = root.AddComponent<Canvas>();
    for (int i = 0; i < panels; ++i) {
        const Vec2 corner{static_cast<float>(i % 5) * 200.0f, static_cast<float>(i / 5) * 150.0f};
        RectTransform& panel = AddRect(engine, root.GetTransform(), corner, {190, 140});
        panel.GetSceneObject().AddComponent<Image>()->SetSprite("ui/panel");
        auto* dial =
            AddRect(engine, panel.GetTransform(), {10, 10}, {60, 60}).GetSceneObject().AddComponent<Image>();
        dial->SetFillMethod(Image::FillMethod::Radial360);
        dial->SetFillAmount(0.8f);
        auto* bar =
            AddRect(engine, panel.GetTransform(), {80, 10}, {100, 20}).GetSceneObject().AddComponent<Image>();
        bar->SetFillAmount(0.4f);
        auto* label = AddRect(engine, panel.GetTransform(), {80, 40}, {100, 90})
                          .GetSceneObject()
                          .AddComponent<TextLabel>();
        label->SetFontSize(24.0f);
        label->SetText("COINS " + std::to_string(i * 125) + " of 9999");
    }
    return *canvas;
}

void BM_UiBuildDrawList(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    BuildHud(engine, static_cast<int>(state.range(0)));
    UiSystem& ui = engine.GetSubsystem<UiSystem>();
    UiDrawList list;
    for (auto _ : state) {
        ui.BuildDrawList(list);
        benchmark::DoNotOptimize(list.primitives.data());
    }
    state.counters["primitives"] = static_cast<double>(list.primitives.size());
}
BENCHMARK(BM_UiBuildDrawList)->Arg(10)->Arg(40);

void BM_UiTapRouting(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    Canvas& canvas = BuildHud(engine, static_cast<int>(state.range(0)));
    RectTransform& target = AddRect(engine, canvas.GetTransform(), {900, 1800}, {100, 100});
    target.GetSceneObject().AddComponent<Image>();
    auto* button = target.GetSceneObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&clicks] { ++clicks; });
    Input& input = engine.GetSubsystem<Input>();
    for (auto _ : state) {
        input.QueuePointerDown(1, {950, 1850});
        input.QueuePointerUp(1, {950, 1850});
        engine.Step(0.02f);
    }
    if (clicks != static_cast<int>(state.iterations()))
        state.SkipWithError("a tap did not click");
}
BENCHMARK(BM_UiTapRouting)->Arg(10)->Arg(40);

}  // namespace

BENCHMARK_MAIN();
