// One object for the page's whole life; the browser calls back into it for every frame.
#include "app/WebGame.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/PersistentData.h"
#include "engine/platform/web/WebPage.h"
#include "engine/platform/web/WebStorage.h"

namespace Tractor {

namespace {

constexpr int kMaxLevels = 1000;
constexpr int kMaxFrames = 100000000;
constexpr int kMaxBenchFrames = 100000;

}  // namespace

int WebGame::Start(const std::string& search) {
    query_ = Norix::WebQuery(search);
    // The data folder and the font are packed with the page at these paths.
    setenv("NORIX_DATA_ROOT", NORIX_WEB_DATA_ROOT, 1);
    Norix::WebStorage::Mount(Norix::PersistentData::Path());

    if (query_.Has("headless")) {
        // The desktop's defaults: the autoplay makes one pass through the level scenes, the game alone 600 frames.
        HeadlessOptions options;
        options.autoplay = query_.Has("autoplay");
        options.levels = query_.Integer("levels", 0, kMaxLevels).value_or(0);
        options.frames = query_.Integer("frames", 0, kMaxFrames).value_or(0);
        if (options.autoplay && options.levels == 0 && options.frames == 0)
            options.levels = 15;
        if (!options.autoplay && options.frames == 0)
            options.frames = 600;
        runner_ = std::make_unique<HeadlessRunner>(options);
    } else {
        game_ = std::make_unique<WindowedGame>();
    }
    benchFrames_ = query_.Integer("bench", 1, kMaxBenchFrames).value_or(0);

    std::string error;
    Norix::WebOptions options;
    options.fontPath = NORIX_WEB_FONT_PATH;
    frontEnd_ = Norix::WebFrontEnd::Open(GetEngine(), options, &error);
    if (!frontEnd_) {
        Norix::WebPage::SetState("error", error);
        return 1;
    }
    frontEnd_->SetStepper([this](float seconds) { return Step(seconds); });
    Norix::WebPage::Install([this] { return Snapshot(); });
    frontEnd_->Run();
    return 0;
}

Norix::Engine& WebGame::GetEngine() {
    return runner_ ? runner_->GetEngine() : game_->GetEngine();
}

bool WebGame::Step(float seconds) {
    if (!started_) {
        if (Norix::WebStorage::GetState() == Norix::WebStorage::State::Loading)
            return false;
        Norix::WebStorage::Attach();
        started_ = true;
        if (!StartGame()) {
            Norix::WebPage::SetState("error", "The game's start scene could not be loaded.");
            frontEnd_->Quit();
            return false;
        }
    }
    if (runner_)
        StepHeadless();
    else
        GetEngine().Step(seconds);
    CountBenchFrame();
    return true;
}

bool WebGame::StartGame() {
    if (runner_) {
        Norix::Log::SetEchoLevel(Norix::LogLevel::Warning);
        return runner_->Start();
    }
    return game_->Start(query_.Value("scene").value_or(""), query_.Has("autoplay"));
}

void WebGame::StepHeadless() {
    if (finished_)
        return;
    const double until = Norix::WebPage::Now() + kHeadlessSliceMs;
    while (!runner_->Done() && Norix::WebPage::Now() < until)
        runner_->StepFrame();
    if (!runner_->Done())
        return;
    // As on the desktop, the run ends with the application's quit; the loop stops after drawing this frame.
    finished_ = true;
    frontEnd_->Quit();
    std::printf("autoplay: %s\n", AutoplayReport().dump().c_str());
}

void WebGame::CountBenchFrame() {
    if (benchFrames_ == 0)
        return;
    ++framesStepped_;
    if (framesStepped_ == kWarmUpFrames) {
        frontEnd_->ResetStats();
        frontEnd_->SetFinishFrames(true);
        benchStart_ = Norix::WebPage::Now();
    } else if (framesStepped_ == kWarmUpFrames + benchFrames_) {
        frontEnd_->SetFinishFrames(false);
        const double seconds = (Norix::WebPage::Now() - benchStart_) / 1000.0;
        const Norix::WebViewport& viewport = frontEnd_->Canvas().Viewport();
        char pace[96];
        std::snprintf(pace, sizeof pace, "%d frames in %.2f s of the page's clock (%.1f frames per second)\n",
                      benchFrames_, seconds, benchFrames_ / seconds);
        benchReport_ = "Renderer: " + frontEnd_->Canvas().RendererDescription() + ", " +
                       std::to_string(viewport.BufferWidth()) + "x" + std::to_string(viewport.BufferHeight()) +
                       " pixels\n" + pace + frontEnd_->Stats().Report();
        std::fputs(benchReport_.c_str(), stdout);
    }
}

nlohmann::ordered_json WebGame::AutoplayReport() const {
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (const LevelReport& report : runner_->Reports()) {
        levels.push_back({{"level", report.level},
                          {"seconds", report.seconds},
                          {"frames", report.frames},
                          {"coins", report.coins},
                          {"coinsEarned", report.coinsEarned},
                          {"trunksSold", report.trunksSold}});
    }
    return {{"done", finished_},
            {"frames", runner_->Frames()},
            {"stuck", runner_->Stuck()},
            {"errors", runner_->Errors()},
            {"levels", std::move(levels)}};
}

std::string WebGame::Snapshot() {
    nlohmann::ordered_json report = nlohmann::ordered_json::parse(frontEnd_->Report());
    report["game"] = snapshot_.Take(GetEngine());
    if (runner_)
        report["autoplay"] = AutoplayReport();
    if (benchFrames_ > 0)
        report["bench"] = {{"done", !benchReport_.empty()}, {"report", benchReport_}};
    return report.dump();
}

}  // namespace Tractor
