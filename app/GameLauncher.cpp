// Refusals come before anything is written: the options are checked, then the mode is known (a window opened
// or not), then checked again for that mode, and only then are files touched.
#include "app/GameLauncher.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "app/AutoplayBot.h"
#include "app/GameIdentity.h"
#include "app/HeadlessRunner.h"
#include "app/LevelWatch.h"
#include "app/PlayerNotices.h"
#include "app/StartOver.h"
#include "app/StartScene.h"
#include "engine/core/Engine.h"
#include "engine/core/FileWriter.h"
#include "engine/core/Log.h"
#include "engine/core/PersistentData.h"
#include "engine/core/Random.h"
#include "engine/platform/sdl/DesktopFrontEnd.h"
#include "engine/platform/sdl/DesktopLauncher.h"
#include "game/flow/GameTypes.h"
#include "game/flow/LevelsController.h"

namespace Tractor {

namespace {

// One pass through the level scenes, when the windowless autoplay is given no limit.
constexpr int kDefaultAutoplayLevels = 15;
// Frames of a windowless run without the autoplay and without a limit.
constexpr int kDefaultHeadlessFrames = 600;

// A new folder of its own under the system's temporary folder; empty when none can be made.
std::string MakeFreshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tractor-run-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

}  // namespace

int GameLauncher::Run() {
    std::string error;
    if (!CommandLine::Parse(arguments, line, error))
        return Refuse(error);
    if (line.window.help) {
        std::fputs(CommandLine::Help(), stdout);
        return 0;
    }
    if (const std::string refusal = line.Refusal(); !refusal.empty())
        return Refuse(refusal);
    GameIdentity::Apply();
    Norix::Log::SetEchoLevel(line.verbose ? Norix::LogLevel::Log : Norix::LogLevel::Warning);
    RegisterGameTypes();
    if (line.window.headless)
        return RunHeadless("--headless runs without one", {});
    std::string reason;
    if (const std::optional<int> status = RunWindow(reason))
        return *status;
    line.run.autoplay = true;
    return RunHeadless("there is no display for one",
                       "No window: " + reason + "; the autoplay plays without one.");
}

int GameLauncher::Refuse(std::string_view refusal) {
    std::fprintf(stderr, "%s\n", CommandLine::RefusalLine(refusal).c_str());
    return kRefused;
}

std::optional<int> GameLauncher::RunWindow(std::string& reason) {
    Norix::Engine engine(Norix::EngineSettings{.manualClock = false});
    std::unique_ptr<Norix::DesktopFrontEnd> frontEnd =
        Norix::DesktopFrontEnd::Open(engine, Norix::DesktopLauncher::WindowOptionsFor(line.window), &reason);
    if (!frontEnd)
        return std::nullopt;
    std::string refusal = line.RefusalInMode(true, {});
    if (refusal.empty())
        refusal = StartScene::Refusal(engine, line.window.scene);
    if (!refusal.empty())
        return Refuse(refusal);
    if (!PrepareFiles(true))
        return 1;
    engine.GetRandom().Seed(ChooseSeed(true));
    const StartScene scene(engine, line.window.scene);
    if (!scene.Ok())
        return 1;
    LevelWatch watch(engine, false);
    LevelsController* levels = engine.FindFirstComponent<LevelsController>();
    if (line.run.levels > 0) {
        if (!levels)
            return Refuse("--levels counts the game's levels, and this scene plays none");
        watch.Watch(*levels);
    }
    const PlayerNotices notices(engine, levels);
    if (line.run.autoplay)
        AutoplayBot::Attach(engine);
    const auto finished = [&] {
        return line.run.levels > 0 && static_cast<int>(watch.Reports().size()) >= line.run.levels;
    };
    const int status = Norix::DesktopLauncher::Run(*frontEnd, line.window, finished);
    Norix::FileWriter::Shared().Flush();
    return status;
}

int GameLauncher::RunHeadless(std::string_view noWindow, const std::string& notice) {
    if (const std::string refusal = line.RefusalInMode(false, noWindow); !refusal.empty())
        return Refuse(refusal);
    if (!notice.empty())
        std::printf("%s\n", notice.c_str());
    if (!PrepareFiles(false))
        return 1;
    HeadlessOptions run = line.run;
    run.frames = line.window.frames;
    run.seed = ChooseSeed(false);
    if (run.autoplay && run.levels == 0 && run.frames == 0)
        run.levels = kDefaultAutoplayLevels;
    if (!run.autoplay && run.frames == 0)
        run.frames = kDefaultHeadlessFrames;
    return HeadlessRunner(run).Run();
}

bool GameLauncher::PrepareFiles(bool windowed) {
    if (line.UsesFreshDataFolder(windowed)) {
        line.run.dataDir = MakeFreshFolder();
        if (line.run.dataDir.empty()) {
            std::fprintf(stderr, "tractor: cannot make a temporary data folder; give one with --data-dir\n");
            return false;
        }
        std::printf("data folder %s (fresh for this run; --data-dir DIR keeps the files elsewhere)\n",
                    line.run.dataDir.c_str());
    }
    if (!line.run.dataDir.empty())
        Norix::PersistentData::SetPath(line.run.dataDir);
    if (!line.newGame)
        return true;
    std::vector<std::string> moved;
    std::string error;
    const bool done = StartOver::MoveAside(Norix::PersistentData::Path(), std::time(nullptr), moved, error);
    for (const std::string& path : moved)
        std::printf("new game: the old progress is kept as %s\n", path.c_str());
    if (!done)
        std::fprintf(stderr, "tractor: %s\n", error.c_str());
    return done;
}

std::uint64_t GameLauncher::ChooseSeed(bool windowed) const {
    const bool person = windowed && !line.run.autoplay;
    const std::uint64_t seed =
        line.seed ? *line.seed : (person ? Norix::Random::EntropySeed() : HeadlessOptions::kFixedSeed);
    std::printf("seed %llu (--seed %llu repeats this run)\n", static_cast<unsigned long long>(seed),
                static_cast<unsigned long long>(seed));
    std::fflush(stdout);
    return seed;
}

}  // namespace Tractor
