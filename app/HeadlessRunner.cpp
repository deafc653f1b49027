// Level bookkeeping through the events a player can see: the level sequencing's start event, the shop's coins
// and the hub's switch to the completion screen.
#include "app/HeadlessRunner.h"

#include <chrono>
#include <cstdio>

#include "app/AutoplayBot.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PersistentData.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "framework/registry/MC.h"
#include "game/flow/GameTypes.h"
#include "game/flow/LevelsController.h"
#include "game/state/StateMachine.h"
#include "game/stations/ShopLogic.h"

namespace Tractor {

HeadlessRunner::HeadlessRunner(HeadlessOptions options) : options(std::move(options)) {
    RegisterGameTypes();
    General::MC::ResetInstance();
    if (!this->options.dataDir.empty())
        Norix::PersistentData::SetPath(this->options.dataDir);
    logListener = Norix::Log::AddListener([this](const Norix::LogEntry& entry) {
        if (entry.level != Norix::LogLevel::Log && entry.level != Norix::LogLevel::Warning)
            errors.push_back(entry.message);
    });
    engine = std::make_unique<Norix::Engine>(Norix::EngineSettings{.manualClock = true});
}

HeadlessRunner::~HeadlessRunner() {
    engine.reset();
    General::MC::ResetInstance();
    Norix::Log::RemoveListener(logListener);
    if (!options.dataDir.empty())
        Norix::PersistentData::SetPath({});
}

bool HeadlessRunner::Start() {
    auto& scenes = engine->GetSubsystem<Norix::SceneManager>();
    // Parsing on a worker would let a varying number of frames pass during each load; a file per frame
    // keeps every run of the manual clock the same.
    scenes.SetParsing(Norix::SceneParsing::SpreadOverFrames);
    if (!scenes.LoadScene(0)) {
        std::fprintf(stderr, "The start scene could not be loaded.\n");
        return false;
    }
    LevelsController* levels = engine->FindFirstComponent<LevelsController>();
    if (!levels) {
        std::fprintf(stderr, "The start scene has no LevelsController.\n");
        return false;
    }
    Watch(*levels);
    if (options.autoplay)
        AutoplayBot::Attach(*engine);
    return true;
}

void HeadlessRunner::Watch(LevelsController& levels) {
    levels.StartNewLevelCallback.Add([this](int level) { HandleLevelStarted(level); });
}

void HeadlessRunner::HandleLevelStarted(int level) {
    running = LevelReport{};
    running.level = level;
    runningSince = Norix::Time::TimeSinceStart();
    runningFrom = frames;
    if (ShopLogic* shop = engine->FindFirstComponent<ShopLogic>()) {
        shop->CreateCoinCallback.Add([this](int coins) {
            ++running.trunksSold;
            running.coinsEarned += coins;
        });
    }
    std::shared_ptr<StateMachine> hub;
    if (General::MC::Instance().GetSingleComponent(this, hub)) {
        hub->GameStateChangedCallback.Add([this](GameState state) {
            if (state == GameState::Complete)
                HandleLevelCompleted();
        });
    }
}

void HeadlessRunner::HandleLevelCompleted() {
    if (runningSince < 0.0)
        return;
    std::shared_ptr<StateMachine> hub;
    if (General::MC::Instance().GetSingleComponent(this, hub))
        running.coins = hub->CurrentCoinsAmount();
    running.seconds = Norix::Time::TimeSinceStart() - runningSince;
    running.frames = frames - runningFrom;
    reports.push_back(running);
    runningSince = -1.0;
    if (options.printLevels) {
        std::printf("level %d completed in %.1f s of game time: coins %d (+%d), trunks sold %d\n",
                    running.level, running.seconds, running.coins, running.coinsEarned, running.trunksSold);
        std::fflush(stdout);
    }
}

void HeadlessRunner::StepFrame() {
    engine->Step(options.frameTime);
    ++frames;
    if (runningSince >= 0.0 && Norix::Time::TimeSinceStart() - runningSince > kLevelTimeout)
        stuck = true;
}

bool HeadlessRunner::Done() const {
    return stuck || (options.frames > 0 && frames >= options.frames) ||
           (options.levels > 0 && static_cast<int>(reports.size()) >= options.levels);
}

void HeadlessRunner::Pause(bool paused) {
    engine->ApplicationPause(paused);
}

int HeadlessRunner::Run() {
    Norix::Log::SetEchoLevel(Norix::LogLevel::Warning);
    if (!Start())
        return 1;
    const auto begin = std::chrono::steady_clock::now();
    while (!Done())
        StepFrame();
    engine->ApplicationQuit();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    if (options.printLevels)
        Print(wall);
    return errors.empty() && !stuck ? 0 : 1;
}

void HeadlessRunner::Print(double wallSeconds) const {
    if (stuck)
        std::printf("level %d was not completed after %.0f s of game time; stopping.\n", running.level,
                    kLevelTimeout);
    int trunks = 0;
    double gameSeconds = 0.0;
    for (const LevelReport& report : reports) {
        trunks += report.trunksSold;
        gameSeconds += report.seconds;
    }
    const int coins = reports.empty() ? 0 : reports.back().coins;
    std::printf(
        "%s: %zu level%s completed, %.1f s of game time in %lld frames, %.2f s on the clock "
        "(%.0f frames per second); coins %d, trunks sold %d, errors logged %zu\n",
        options.autoplay ? "autoplay" : "headless", reports.size(), reports.size() == 1 ? "" : "s",
        gameSeconds, static_cast<long long>(frames), wallSeconds,
        wallSeconds > 0.0 ? static_cast<double>(frames) / wallSeconds : 0.0, coins, trunks, errors.size());
}

}  // namespace Tractor
