// One object for the page's whole life; the browser calls back into it for every frame.
#include "app/WebGame.h"

#include <cstdio>
#include <cstdlib>

#include "app/GameIdentity.h"
#include "app/TemporaryDataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/PersistentData.h"
#include "engine/platform/web/WebPage.h"
#include "engine/platform/web/WebQuery.h"
#include "engine/platform/web/WebStorage.h"

namespace Tractor {

namespace {

// What the headless flag gives as the reason for there being no window.
constexpr const char* kNoWindow = "--headless runs without one";
// After a refusal: where the page's options are told.
constexpr const char* kFlagsHint =
    " (the address's flags are the game's options without their dashes; ?help lists them in the console)";

}  // namespace

// The order matters. Options are checked before files or a front end exist; the windowed game is
// made early because its own check of the scene needs an engine. PrepareFiles settles the data
// folder before MakeGame builds a headless runner from the same options, and GetEngine has
// something to return only once a game or a runner exists. A result of 0 means the page is set up,
// not that the scene loaded: that happens in Step, which reports a failure through the page's
// state.
int WebGame::Start(const std::string& search) {
    GameIdentity::Apply();
    // The data folder and the fonts are packed with the page at these paths.
    setenv("NORIX_DATA_ROOT", NORIX_WEB_DATA_ROOT, 1);
    std::string refusal = ReadOptions(search);
    if (refusal.empty() && !line_.window.headless) {
        game_ = std::make_unique<WindowedGame>();
        refusal = game_->Refusal(line_);
    }
    if (!refusal.empty())
        return Fail(refusal + kFlagsHint);
    if (!PrepareFiles())
        return Fail("The page's memory has no room for the run's data folder.");
    MakeGame();

    std::string error;
    Norix::WebOptions options;
    options.fontPath = NORIX_WEB_FONT_PATH;
    options.boldFontPath = NORIX_WEB_BOLD_FONT_PATH;
    // The context opens before the browser's storage is read, so no kept choice is looked for.
    options.quality = line_.window.Quality(Norix::QualityLevel::High);
    frontEnd_ = Norix::WebFrontEnd::Open(GetEngine(), options, &error);
    if (!frontEnd_)
        return Fail(error);
    // Both callbacks hold `this` and are used after Start has returned, so this object must
    // outlive the call; main keeps it static for that.
    frontEnd_->SetStepper([this](float seconds) { return Step(seconds); });
    Norix::WebPage::Install([this] { return Snapshot(); });
    frontEnd_->Run();
    return 0;
}

std::string WebGame::ReadOptions(const std::string& search) {
    std::string error;
    if (!CommandLine::Parse(Norix::WebQuery::Arguments(search), line_, error))
        return error;
    if (line_.window.help)
        std::fputs(CommandLine::Help(), stdout);
    std::string refusal = line_.Refusal();
    if (refusal.empty())
        refusal = line_.RefusalInBrowser();
    // Only the windowless mode is checked here. The windowed one is checked in Start, through
    // WindowedGame::Refusal.
    if (refusal.empty() && line_.window.headless)
        refusal = line_.RefusalInMode(false, kNoWindow);
    Norix::Log::SetEchoLevel(line_.verbose ? Norix::LogLevel::Log : Norix::LogLevel::Warning);
    return refusal;
}

bool WebGame::PrepareFiles() {
    keepsFiles_ = !line_.UsesFreshDataFolder(!line_.window.headless);
    if (!keepsFiles_) {
        line_.run.dataDir = TemporaryDataFolder::Make();
        if (line_.run.dataDir.empty())
            return false;
        std::printf("data folder %s (fresh for this run, not kept; data-dir=DIR keeps the files)\n",
                    line_.run.dataDir.c_str());
    }
    // The path is set before the mount, which asks PersistentData for it. An empty dataDir at this
    // point means a kept run that named no folder, and the path stays as it was.
    if (!line_.run.dataDir.empty())
        Norix::PersistentData::SetPath(line_.run.dataDir);
    if (keepsFiles_)
        Norix::WebStorage::Mount(Norix::PersistentData::Path());
    return true;
}

void WebGame::MakeGame() {
    // From here on, whether `runner_` is set tells the modes apart: GetEngine, Step, StartGame and
    // Snapshot all go by it.
    if (line_.window.headless) {
        const HeadlessOptions run = line_.HeadlessRun();
        seed_ = run.seed;
        runner_ = std::make_unique<HeadlessRunner>(run);
    } else {
        seed_ = line_.Seed(true);
    }
    std::printf("seed %llu (seed=%llu repeats this run)\n", static_cast<unsigned long long>(seed_),
                static_cast<unsigned long long>(seed_));
}

int WebGame::Fail(const std::string& why) {
    Norix::WebPage::SetState("error", why);
    return 1;
}

Norix::Engine& WebGame::GetEngine() {
    return runner_ ? runner_->GetEngine() : game_->GetEngine();
}

bool WebGame::Step(float seconds) {
    if (!started_) {
        // Mounting does not wait for the stored files, so frames may arrive while they still load.
        // These return before the count, and neither the frame limit nor the benchmark sees them.
        if (keepsFiles_ && Norix::WebStorage::GetState() == Norix::WebStorage::State::Loading)
            return false;
        if (keepsFiles_)
            Norix::WebStorage::Attach();
        // Set before the attempt, so a start that fails is not tried again on a later frame.
        started_ = true;
        std::string problem;
        if (!StartGame(problem)) {
            Norix::WebPage::SetState("error", problem);
            frontEnd_->Quit();
            return false;
        }
    }
    // Counted before the step, so the first frame is number 1 and a limit of 3 quits during the
    // third. In a headless run this counts animation frames, each of which may hold many game
    // frames.
    ++framesStepped_;
    if (runner_) {
        StepHeadless();
    } else {
        GetEngine().Step(seconds);
        // As on the desktop, the run ends with the application's quit; the loop stops after drawing this
        // frame.
        if (WindowedRunDone())
            frontEnd_->Quit();
    }
    CountBenchFrame();
    return true;
}

bool WebGame::StartGame(std::string& problem) {
    // The general message stands unless the windowed game gives a reason of its own.
    problem = "The game's start scene could not be loaded.";
    if (runner_)
        return runner_->Start();
    std::string refusal;
    if (game_->Start(line_, seed_, refusal))
        return true;
    if (!refusal.empty())
        problem = refusal + kFlagsHint;
    return false;
}

void WebGame::StepHeadless() {
    if (finished_)
        return;
    // The clock is read between game frames, so the last one may overrun the slice: with steps of
    // 5 ms they begin at 0, 5 and 10 ms, and the slice ends at 15.
    const double until = Norix::WebPage::Now() + kHeadlessSliceMs;
    while (!runner_->Done() && Norix::WebPage::Now() < until)
        runner_->StepFrame();
    if (!runner_->Done())
        return;
    // Set before the report is built, since its "done" field reads this flag. It also keeps later
    // calls from stepping on or printing the report twice.
    finished_ = true;
    frontEnd_->Quit();
    std::printf("autoplay: %s\n", AutoplayReport().dump().c_str());
}

bool WebGame::WindowedRunDone() const {
    return game_->Finished() || (line_.window.frames > 0 && framesStepped_ >= line_.window.frames);
}

void WebGame::CountBenchFrame() {
    const int benchFrames = line_.window.benchFrames;
    if (benchFrames == 0)
        return;
    // The clock starts after step 10 and stops after step 10 + N, so exactly N steps lie between:
    // for N = 100, steps 11 to 110. The statistics are cleared at the same point, which keeps the
    // warm-up out of them.
    if (framesStepped_ == kWarmUpFrames) {
        frontEnd_->ResetStats();
        frontEnd_->SetFinishFrames(true);
        benchStart_ = Norix::WebPage::Now();
    } else if (framesStepped_ == kWarmUpFrames + benchFrames) {
        frontEnd_->SetFinishFrames(false);
        const double seconds = (Norix::WebPage::Now() - benchStart_) / 1000.0;
        const Norix::WebViewport& viewport = frontEnd_->Canvas().Viewport();
        char pace[96];
        std::snprintf(pace, sizeof pace, "%d frames in %.2f s of the page's clock (%.1f frames per second)\n",
                      benchFrames, seconds, benchFrames / seconds);
        benchReport_ = "Renderer: " + frontEnd_->Canvas().RendererDescription() + ", " +
                       std::to_string(viewport.BufferWidth()) + "x" +
                       std::to_string(viewport.BufferHeight()) + " pixels\n" + pace +
                       frontEnd_->Stats().Report();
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
    // The front end hands over its report as JSON text, which is parsed so that the game's own
    // sections can join it in one object.
    nlohmann::ordered_json report = nlohmann::ordered_json::parse(frontEnd_->Report());
    report["game"] = snapshot_.Take(GetEngine());
    report["dataFolder"] = {{"path", Norix::PersistentData::Path()}, {"kept", keepsFiles_}};
    if (runner_)
        report["autoplay"] = AutoplayReport();
    // The report stays empty until the last timed frame, so its being filled serves as the "done"
    // sign.
    if (line_.window.benchFrames > 0)
        report["bench"] = {{"done", !benchReport_.empty()}, {"report", benchReport_}};
    return report.dump();
}

}  // namespace Tractor
