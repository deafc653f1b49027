// The game executable: a window when a display can be opened, otherwise the headless run.
#include <cstdio>
#include <string>

#include "app/HeadlessDemo.h"
#include "app/StartScene.h"
#include "engine/particles/ParticleTypes.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/sdl/DesktopFrontEnd.h"
#include "engine/platform/sdl/DesktopLauncher.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/SceneTypes.h"
#include "engine/ui/UiTypes.h"

int main(int argc, char** argv) {
    Norix::LaunchOptions options;
    std::string error;
    if (!Norix::LaunchOptions::Parse(argc, argv, options, error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), Norix::LaunchOptions::Usage());
        return 2;
    }
    if (options.help) {
        std::fputs(Norix::LaunchOptions::Usage(), stdout);
        return 0;
    }
    if (!options.headless) {
        Norix::RegisterSceneTypes();
        Norix::RegisterParticleTypes();
        Norix::RegisterRenderTypes();
        Norix::RegisterUiTypes();
        Norix::Engine engine(Norix::EngineSettings{.manualClock = false});
        auto frontEnd =
            Norix::DesktopFrontEnd::Open(engine, Norix::DesktopLauncher::WindowOptionsFor(options), &error);
        if (frontEnd) {
            const Tractor::StartScene scene(engine, options.scene);
            if (!scene.Ok())
                return 1;
            return Norix::DesktopLauncher::Run(*frontEnd, options);
        }
        if (Norix::DesktopLauncher::NeedsWindow(options)) {
            std::fprintf(stderr, "Screenshots and benchmarks need a window: %s\n", error.c_str());
            return 1;
        }
        std::fprintf(stderr, "No window: %s; running headless.\n", error.c_str());
    }
    return Tractor::HeadlessDemo::Run(options.frames > 0 ? options.frames : 600);
}
