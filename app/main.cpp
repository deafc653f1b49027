// The game executable: a window when a display can be opened, otherwise the headless run.
#include <cstdio>
#include <string>
#include <vector>

#include "app/HeadlessOptions.h"
#include "app/HeadlessRunner.h"
#include "app/WindowedGame.h"
#include "engine/core/PersistentData.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/sdl/DesktopFrontEnd.h"
#include "engine/platform/sdl/DesktopLauncher.h"

int main(int argc, char** argv) {
    Norix::LaunchOptions options;
    Tractor::HeadlessOptions headless;
    std::string error;
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (!Tractor::HeadlessOptions::Extract(arguments, headless, error) ||
        !Norix::LaunchOptions::Parse(arguments, options, error)) {
        std::fprintf(stderr, "%s\n%s%s", error.c_str(), Norix::LaunchOptions::Usage(),
                     Tractor::HeadlessOptions::Usage());
        return 2;
    }
    if (options.help) {
        std::fputs(Norix::LaunchOptions::Usage(), stdout);
        std::fputs(Tractor::HeadlessOptions::Usage(), stdout);
        return 0;
    }
    if (!headless.dataDir.empty())
        Norix::PersistentData::SetPath(headless.dataDir);
    if (!options.headless) {
        Tractor::WindowedGame game;
        auto frontEnd = Norix::DesktopFrontEnd::Open(game.GetEngine(),
                                                     Norix::DesktopLauncher::WindowOptionsFor(options), &error);
        if (frontEnd) {
            if (!game.Start(options.scene, headless.autoplay))
                return 1;
            return Norix::DesktopLauncher::Run(*frontEnd, options);
        }
        if (Norix::DesktopLauncher::NeedsWindow(options)) {
            std::fprintf(stderr, "Screenshots and benchmarks need a window: %s\n", error.c_str());
            return 1;
        }
        std::fprintf(stderr, "No window: %s; running the autoplay headless.\n", error.c_str());
        headless.autoplay = true;
    }
    headless.frames = options.frames;
    if (headless.autoplay && headless.levels == 0 && headless.frames == 0)
        headless.levels = 15;  // one pass through the level scenes
    if (!headless.autoplay && headless.frames == 0)
        headless.frames = 600;
    return Tractor::HeadlessRunner(headless).Run();
}
