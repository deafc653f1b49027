// The cost of the UI's per-frame work. On the UI gallery (data/samples/ui_gallery.json, a HUD-like canvas of
// panels, rows of slots, bars and outlined text laid out by layout groups): a steady frame's layout, draw
// list and triangles, a frame in which the coin counter changes (text laid out again, a layout pass), and a
// whole engine frame; on the game's HUD as a level shows it: a steady frame, a whole engine frame, and a
// frame in which the shop pays (the counter counts, coins fly); each with its heap allocations per frame. On
// a generated tree of panels: building the draw list, and routing a tap (layout, two hit tests and a click).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/HeapCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/FontLocator.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/UiMeshBuilder.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneTypes.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "framework/registry/MC.h"
#include "game/state/StateMachine.h"
#include "game/ui/GameScreen.h"
#include "game/ui/ScreensController.h"
#include "game/ui/ScreensTypes.h"
#include "game/ui/repair/RepairScreen.h"
#include "game/upgrades/UpgradeModel.h"

namespace {

using namespace Norix;

void ReportAllocations(benchmark::State& state, std::size_t before) {
    const auto allocations = static_cast<double>(NorixBench::HeapAllocations() - before);
    state.counters["allocs_per_frame"] = allocations / static_cast<double>(state.iterations());
}

std::unique_ptr<Font> LoadInstalledFont(bool bold) {
    const auto path = FontLocator::Find("DejaVu Sans", nullptr, bold);
    if (!path)
        return nullptr;
    const std::string bytes = FileSystem::ReadText(*path);
    return Font::Load(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// A UI on a 1080 x 2400 phone, with the installed fonts as the window has them, and the UI's part of a frame.
class PhoneUi {
public:
    PhoneUi() {
        Log::SetEcho(false);
        RegisterSceneTypes();
        RegisterRenderTypes();
        RegisterUiTypes();
        engine.GetSubsystem<Screen>().SetSize(1080, 2400);
        fonts_[0] = LoadInstalledFont(false);
        fonts_[1] = LoadInstalledFont(true);
        if (!fonts_[0] || !fonts_[1])
            throw std::runtime_error("the UI benchmarks need the installed fonts");
        ui.SetFontMetrics(fonts_[0], FontStyle::Regular);
        ui.SetFontMetrics(fonts_[1], FontStyle::Bold);
    }

    // Steps a few frames so sprites are loaded, glyphs baked and storage grown.
    void Settle() {
        for (int i = 0; i < 3; ++i) {
            engine.Step(0.02f);
            Frame();
        }
    }

    // The UI's part of a frame: layout, the draw list and its triangles.
    void Frame() {
        ui.UpdateLayout();
        ui.BuildDrawList(list);
        UiMeshBuilder::Build(list, {fonts_[0].get(), fonts_[1].get()}, sprites, geometry);
    }

    Engine engine;
    UiSystem& ui = engine.GetSubsystem<UiSystem>();
    SpriteLibrary& sprites = engine.GetSubsystem<SpriteLibrary>();
    UiDrawList list;
    UiGeometry geometry;

private:
    std::shared_ptr<Font> fonts_[2];
};

// The UI gallery.
class Gallery : public PhoneUi {
public:
    Gallery() {
        engine.GetSubsystem<SceneManager>().LoadSceneFile("samples/ui_gallery.json");
        for (const TextLabel* label : engine.FindComponents<TextLabel>()) {
            if (label->GetSceneObject().Name() == "CoinCount")
                coins = const_cast<TextLabel*>(label);
        }
        if (!coins)
            throw std::runtime_error("the gallery needs its coin counter");
        Settle();
    }

    TextLabel* coins = nullptr;
};

// The level's HUD as a level scene shows it: the screens canvas ("templates/ui/screens_canvas.json") bound to
// a hub that has announced the level's starting values, the main camera, and the shop the coins fly from.
class Hud : public PhoneUi {
public:
    Hud() {
        General::MC::ResetInstance();
        Tractor::UI::RegisterScreensTypes();
        General::MC::Instance().Add(hub, General::SetMode::Force);
        engine.CreateObject("Camera").AddComponent<Camera>();
        SceneObject& shop = engine.CreateObject("Shop");
        shop.GetTransform().SetPosition(Vec3(3.0f, 0.0f, 12.0f));
        const Template* canvas =
            engine.GetSubsystem<AssetDatabase>().LoadTemplate("templates/ui/screens_canvas.json");
        if (!canvas || !Instantiate(*canvas))
            throw std::runtime_error("the HUD benchmarks need the screens canvas");
        engine.Step(0.02f);  // the controller finds the hub and shows the HUD
        hud = engine.FindFirstComponent<Tractor::UI::GameScreen>();
        if (!hud)
            throw std::runtime_error("the screens canvas showed no HUD");
        hud->SetCoinsSource(&shop.GetTransform());
        hub->AddCoinsNumber(1250);
        hub->ChangeLevelProgress(0.4f);
        hub->HandleBodyCapacityChanged(12);
        hub->ChangeContainedResourceNumber(7);
        Settle();
    }
    ~Hud() { General::MC::ResetInstance(); }

    std::shared_ptr<Tractor::StateMachine> hub = std::make_shared<Tractor::StateMachine>();
    Tractor::UI::GameScreen* hud = nullptr;
};

// The repair screen open over that HUD, as the repair station opens it, slid into place, with the shipped
// catalogue and coins for some of its upgrades.
class Shop : public Hud {
public:
    Shop() {
        General::MC::Instance().Add(std::make_shared<Tractor::UpgradeModel>(), General::SetMode::None);
        engine.FindFirstComponent<Tractor::UI::ScreensController>()->ShowRepairScreen();
        screen = engine.FindFirstComponent<Tractor::UI::RepairScreen>();
        if (!screen)
            throw std::runtime_error("the screens controller opened no repair screen");
        for (int i = 0; i < 30; ++i)
            engine.Step(0.02f);
        Settle();
    }

    Tractor::UI::RepairScreen* screen = nullptr;
};

// Runs `change` then the UI's part of a frame per iteration, and reports allocations and geometry.
template <class Ui, class Change>
void RunUiFrames(benchmark::State& state, Change change) {
    Ui scene;
    const std::size_t before = NorixBench::HeapAllocations();
    for (auto _ : state) {
        change(scene);
        scene.Frame();
        benchmark::DoNotOptimize(scene.geometry.vertices.data());
    }
    ReportAllocations(state, before);
    state.counters["primitives"] = static_cast<double>(scene.list.primitives.size());
    state.counters["vertices"] = static_cast<double>(scene.geometry.vertices.size());
    state.counters["batches"] = static_cast<double>(scene.geometry.batches.size());
}

// Nothing changes on the HUD: its bars, counters, button and hidden flashes are drawn again.
void BM_HudSteadyFrame(benchmark::State& state) {
    RunUiFrames<Hud>(state, [](Hud&) {});
}
BENCHMARK(BM_HudSteadyFrame);

// A whole frame with the HUD shown and nothing happening: the engine's step, then the UI's part.
void BM_HudEngineFrame(benchmark::State& state) {
    RunUiFrames<Hud>(state, [](Hud& hud) { hud.engine.Step(0.02f); });
}
BENCHMARK(BM_HudEngineFrame);

// A whole frame while the shop pays a trunk every frame: the counter counts, a coin takes off when one is
// free.
void BM_HudSellingFrame(benchmark::State& state) {
    RunUiFrames<Hud>(state, [](Hud& hud) {
        hud.hub->AddCoinsNumber(5);
        hud.engine.Step(0.02f);
    });
}
BENCHMARK(BM_HudSellingFrame);

// The repair screen over the HUD and nothing happening: a whole frame, the engine's step and the UI's part.
void BM_RepairScreenEngineFrame(benchmark::State& state) {
    RunUiFrames<Shop>(state, [](Shop& shop) { shop.engine.Step(0.02f); });
}
BENCHMARK(BM_RepairScreenEngineFrame);

// A tab change in every frame: the tab's slots are destroyed and built anew from their template, then laid
// out.
void BM_RepairScreenTabChange(benchmark::State& state) {
    RunUiFrames<Shop>(state, [](Shop& shop) {
        Tractor::UI::Repair::TabsController& tabs = *shop.screen->tabsController;
        tabs.SetCurrentTabIndex(tabs.CurrentTabIndex() == 0 ? 1 : 0);
        shop.engine.Step(0.02f);
    });
}
BENCHMARK(BM_RepairScreenTabChange);

// Nothing changes: layout finds nothing to do, the draw list and the triangles are rebuilt in place.
void BM_UiGallerySteadyFrame(benchmark::State& state) {
    RunUiFrames<Gallery>(state, [](Gallery&) {});
}
BENCHMARK(BM_UiGallerySteadyFrame);

// The coin counter counts up every frame: its text is laid out again and the top bar's groups run.
void BM_UiGalleryCountingFrame(benchmark::State& state) {
    int coins = 10000;
    RunUiFrames<Gallery>(state,
                         [&coins](Gallery& gallery) { gallery.coins->SetText(std::to_string(++coins)); });
}
BENCHMARK(BM_UiGalleryCountingFrame);

// A whole engine frame with the gallery shown (input routing, layout, joystick keys), headless.
void BM_UiGalleryEngineFrame(benchmark::State& state) {
    Gallery gallery;
    const std::size_t before = NorixBench::HeapAllocations();
    for (auto _ : state)
        gallery.engine.Step(0.02f);
    ReportAllocations(state, before);
}
BENCHMARK(BM_UiGalleryEngineFrame);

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
    ui.BuildDrawList(list);
    const std::size_t before = NorixBench::HeapAllocations();
    for (auto _ : state) {
        ui.BuildDrawList(list);
        benchmark::DoNotOptimize(list.primitives.data());
    }
    ReportAllocations(state, before);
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
