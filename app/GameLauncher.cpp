// Refusals come before anything is written: the options are checked, then the mode is known (a window opened
// or not), then checked again for that mode, and only then are files touched.
#include "app/GameLauncher.h"

#include <cstdio>
#include <ctime>

#include "app/GameIdentity.h"
#include "app/HeadlessRunner.h"
#include "app/StartOver.h"
#include "app/TemporaryDataFolder.h"
#include "app/WindowedGame.h"
#include "engine/core/FileSystem.h"
#include "engine/core/FileWriter.h"
#include "engine/core/Log.h"
#include "engine/core/PersistentData.h"
#include "engine/core/PreferenceStore.h"
#include "engine/platform/sdl/DesktopFrontEnd.h"
#include "engine/platform/sdl/DesktopLauncher.h"

namespace Tractor {

// Each stage either ends the run with an exit status or hands on to the next: parsing, help, the
// refusals that hold in any mode, then the mode itself. Help comes before the refusals, so it is
// printed even beside options that exclude each other.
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
    // Product and company name the data folder, so they must be set before RunWindow, where
    // WindowQuality may already ask for that folder.
    GameIdentity::Apply();
    Norix::Log::SetEchoLevel(line.verbose ? Norix::LogLevel::Log : Norix::LogLevel::Warning);
    if (line.window.headless)
        return RunHeadless("--headless runs without one", {});
    std::string reason;
    // Any status ends the run here, a refusal's 2 and a failure's 1 included. Only an empty
    // optional, a window that did not open, goes on to the windowless run.
    if (const std::optional<int> status = RunWindow(reason))
        return *status;
    // Set before RunHeadless, which checks and copies the options from `line`. With --headless the
    // flag stays as it was given.
    line.run.autoplay = true;
    return RunHeadless("there is no display for one",
                       "No window: " + reason + "; the autoplay plays without one.");
}

int GameLauncher::Refuse(std::string_view refusal) {
    std::fprintf(stderr, "%s\n", CommandLine::RefusalLine(refusal).c_str());
    return kRefused;
}

std::optional<int> GameLauncher::RunWindow(std::string& reason) {
    // Declared before the front end, which is opened on this game's engine: locals are destroyed
    // in reverse order, so the front end goes while the engine still lives.
    WindowedGame game(!line.window.screenshotPath.empty());
    const Norix::RenderQuality quality = WindowQuality();
    std::unique_ptr<Norix::DesktopFrontEnd> frontEnd = Norix::DesktopFrontEnd::Open(
        game.GetEngine(), Norix::DesktopLauncher::WindowOptionsFor(line.window, quality), &reason);
    if (!frontEnd)
        return std::nullopt;
    // Checked between opening the window and PrepareFiles: the mode is certain by now, and a
    // refused run has made no folder and moved no progress files.
    if (const std::string refusal = game.Refusal(line); !refusal.empty())
        return Refuse(refusal);
    if (!PrepareFiles(true))
        return 1;
    std::string refusal;
    // Start fails in two ways: with a refusal text the status is 2 and the line is printed here,
    // with an empty one it is 1.
    if (!game.Start(line, AnnounceSeed(line.Seed(true)), refusal))
        return refusal.empty() ? 1 : Refuse(refusal);
    // The function stays empty when no moment was asked for. Both lambdas hold `game` by
    // reference, so they must not be used after this method returns.
    const std::function<bool()> moment =
        game.AsksForMoment() ? std::function<bool()>([&game] { return game.MomentDue(); }) : nullptr;
    const int status = Norix::DesktopLauncher::Run(
        *frontEnd, line.window, quality, [&game] { return game.Finished(); }, moment);
    // The saves of the last frames are on the disk before the process ends.
    Norix::FileWriter::Shared().Flush();
    return status;
}

Norix::RenderQuality GameLauncher::WindowQuality() const {
    Norix::QualityLevel kept = Norix::QualityLevel::High;
    // An explicit quality makes the stored one pointless to read, and a fresh folder has none
    // stored; in both cases High is passed on as the kept level.
    if (!line.window.quality && !line.UsesFreshDataFolder(true)) {
        // PrepareFiles has not run yet, so the folder is worked out here from the options instead
        // of being taken from PersistentData::Path.
        const std::string folder =
            line.run.dataDir.empty() ? Norix::PersistentData::Locate() : line.run.dataDir;
        const Norix::PreferenceStore preferences(
            Norix::FileSystem::Combine(folder, Norix::PreferenceStore::kFileName));
        kept = Norix::RenderQuality::FromPreferences(preferences, kept);
    }
    return line.window.Quality(kept);
}

int GameLauncher::RunHeadless(std::string_view noWindow, const std::string& notice) {
    if (const std::string refusal = line.RefusalInMode(false, noWindow); !refusal.empty())
        return Refuse(refusal);
    if (!notice.empty())
        std::printf("%s\n", notice.c_str());
    if (!PrepareFiles(false))
        return 1;
    // Copied only after PrepareFiles, which may have put a fresh folder into line.run.dataDir; an
    // earlier copy would miss it.
    const HeadlessOptions run = line.HeadlessRun();
    AnnounceSeed(run.seed);
    return HeadlessRunner(run).Run();
}

bool GameLauncher::PrepareFiles(bool windowed) {
    if (line.UsesFreshDataFolder(windowed)) {
        // Stored in the options themselves, so that SetPath below and the windowless runner's own
        // SetPath name the same folder.
        line.run.dataDir = TemporaryDataFolder::Make();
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
    // Printed before `done` is looked at, so files already moved are named even when a later one
    // failed.
    for (const std::string& path : moved)
        std::printf("new game: the old progress is kept as %s\n", path.c_str());
    if (!done)
        std::fprintf(stderr, "tractor: %s\n", error.c_str());
    return done;
}

std::uint64_t GameLauncher::AnnounceSeed(std::uint64_t seed) {
    std::printf("seed %llu (--seed %llu repeats this run)\n", static_cast<unsigned long long>(seed),
                static_cast<unsigned long long>(seed));
    // Redirected output is buffered in blocks; the flush gets the seed out even if the run crashes
    // later.
    std::fflush(stdout);
    return seed;
}

}  // namespace Tractor
