// The loop of the windowless run; the level bookkeeping is LevelWatch's.
#include "app/HeadlessRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "app/AutoplayBot.h"
#include "app/GameIdentity.h"
#include "diagnostics/DebuggerComponent.h"
#include "engine/core/Engine.h"
#include "engine/core/FileWriter.h"
#include "engine/core/Log.h"
#include "engine/core/PersistentData.h"
#include "engine/platform/FrameMetrics.h"
#include "engine/platform/PauseRequest.h"
#include "engine/platform/QuitSignal.h"
#include "engine/scene/SceneManager.h"
#include "framework/registry/MC.h"
#include "game/flow/GameTypes.h"
#include "game/flow/LevelsController.h"

namespace Tractor {

namespace {

using SteadyClock = std::chrono::steady_clock;

double SecondsSince(SteadyClock::time_point start) {
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

}  // namespace

// The parameter has been moved from and hides the member of the same name, hence this->options
// throughout. The data folder is set before the engine is made, so nothing the engine opens lands
// in the default one.
HeadlessRunner::HeadlessRunner(HeadlessOptions options) : options(std::move(options)) {
    GameIdentity::Apply();
    RegisterGameTypes();
    General::MC::ResetInstance();
    if (!this->options.dataDir.empty())
        Norix::PersistentData::SetPath(this->options.dataDir);
    // Added before the engine exists, so errors logged while it is built count towards the exit
    // status. It captures `this` and must be removed in the destructor.
    logListener = Norix::Log::AddListener([this](const Norix::LogEntry& entry) {
        if (entry.level != Norix::LogLevel::Log && entry.level != Norix::LogLevel::Warning)
            errors.push_back(entry.message);
    });
    engine = std::make_unique<Norix::Engine>(
        Norix::EngineSettings{.manualClock = true, .seed = this->options.seed});
    watch = std::make_unique<LevelWatch>(*engine, this->options.printLevels);
}

// The watch was built on the engine and goes first. The listener stays until after the engine's
// end, so errors logged on the way down still reach a live `errors`.
HeadlessRunner::~HeadlessRunner() {
    watch.reset();
    engine.reset();
    // Everything saved is on the disk before the run's folder can go.
    Norix::FileWriter::Shared().Flush();
    General::DebuggerComponent::EndSession();
    General::MC::ResetInstance();
    Norix::Log::RemoveListener(logListener);
    // The path is global; it is reset only when this runner set it, so that a later run does not
    // inherit the folder.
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
    watch->Watch(*levels);
    levels->LevelLoadFailedCallback.Add([this](int level, const std::string&) {
        // Only the first failure is kept. Zero stands for none, here and in Done.
        if (unloadableLevel == 0)
            unloadableLevel = level;
    });
    if (options.autoplay)
        AutoplayBot::Attach(*engine).SetBuysUpgrades(!options.noUpgrades);
    return true;
}

// A pause set at the end of one call is lifted at the start of the next, so no frame is stepped
// while paused. With --pause-at 10 the pause comes after frame 10 and the resume just before frame
// 11.
void HeadlessRunner::StepFrame() {
    if (paused)
        Pause(false);
    const SteadyClock::time_point start = SteadyClock::now();
    engine->Step(options.frameTime);
    ++frames;
    const double seconds = SecondsSince(start);
    // Nothing is drawn, so the time of the step serves as the time of the whole frame.
    engine->GetSubsystem<Norix::FrameMetrics>().Record(Norix::FrameSample{.simulationSeconds = seconds},
                                                       seconds);
    // Only the autoplay is held to the limit; without the bot nobody may be playing, and a level
    // can stay open for as long as the run lasts.
    if (options.autoplay && watch->PlayingSeconds() > kLevelTimeout)
        stuck = true;
    // Without a window no one taps to resume: a pause the game asks for lasts a frame, as --pause-at does.
    const bool requested = engine->GetSubsystem<Norix::PauseRequest>().Take();
    // The game's request is taken every frame, whichever side asks; both in the same frame make a
    // single pause.
    if (requested || PausesAfter(frames))
        Pause(true);
}

// Frames are counted from 1, as the counter goes up before this test, so an entry of 0 never
// matches.
bool HeadlessRunner::PausesAfter(std::int64_t frame) const {
    return std::find(options.pauseAt.begin(), options.pauseAt.end(), frame) != options.pauseAt.end();
}

// A limit of 0 is skipped. With both at 0, only a stuck level, a failed load or a quit signal ends
// the loop in Run.
bool HeadlessRunner::Done() const {
    return stuck || unloadableLevel != 0 || (options.frames > 0 && frames >= options.frames) ||
           (options.levels > 0 && static_cast<int>(Reports().size()) >= options.levels);
}

void HeadlessRunner::Pause(bool pause) {
    // Repeated calls are dropped, so the engine is told only of real changes.
    if (pause == paused)
        return;
    paused = pause;
    engine->ApplicationPause(pause);
}

int HeadlessRunner::Run() {
    if (!Start())
        return 1;
    Norix::QuitSignal::Install();
    const SteadyClock::time_point begin = SteadyClock::now();
    while (!Done() && !Norix::QuitSignal::Requested())
        StepFrame();
    // Quitting comes before the flush, so that saves written on quitting are waited for as well.
    // The clock time printed below includes both.
    engine->ApplicationQuit();
    Norix::FileWriter::Shared().Flush();
    if (options.printLevels)
        Print(SecondsSince(begin));
    if (unloadableLevel != 0)
        std::fprintf(stderr, "level %d could not be loaded; stopping.\n", unloadableLevel);
    // A signal decides the exit status even when errors were logged or a level failed.
    if (Norix::QuitSignal::Requested())
        return Norix::QuitSignal::ExitStatus();
    return errors.empty() && !stuck && unloadableLevel == 0 ? 0 : 1;
}

// Game time adds up completed levels only, while the frame count covers the whole run: 600 frames
// at 1/60 s are 10 s, yet with no level completed the line says 0.0 s.
void HeadlessRunner::Print(double wallSeconds) const {
    if (stuck)
        std::printf("level %d was not completed after %.0f s of game time; stopping.\n",
                    watch->PlayingLevel(), kLevelTimeout);
    int trunks = 0;
    double gameSeconds = 0.0;
    for (const LevelReport& report : Reports()) {
        trunks += report.trunksSold;
        gameSeconds += report.seconds;
    }
    // The coins are a balance, so the last report's figure stands for the run, while trunks are
    // summed. back() on an empty list is undefined, hence the test.
    const int coins = Reports().empty() ? 0 : Reports().back().coins;
    std::printf(
        "%s: %zu level%s completed, %.1f s of game time in %lld frames, %.2f s on the clock "
        "(%.0f frames per second); coins %d, trunks sold %d, errors logged %zu\n",
        options.autoplay ? "autoplay" : "headless", Reports().size(), Reports().size() == 1 ? "" : "s",
        gameSeconds, static_cast<long long>(frames), wallSeconds,
        wallSeconds > 0.0 ? static_cast<double>(frames) / wallSeconds : 0.0, coins, trunks, errors.size());
}

}  // namespace Tractor
