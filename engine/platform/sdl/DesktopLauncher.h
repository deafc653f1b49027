// What the game executable does with its window, by its command line: play until closed (or for a number of
// frames), write a screenshot of the last frame, or time frames for a benchmark.
#pragma once

#include "engine/platform/LaunchOptions.h"
#include "engine/platform/sdl/DesktopFrontEnd.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace Norix {

class DesktopLauncher {
public:
    // Frames a screenshot waits for when --frames is not given.
    static constexpr int kScreenshotFrames = 3;
    // Frames run before a benchmark starts timing (shaders, first uploads).
    static constexpr int kWarmUpFrames = 10;

    // The render quality asked for: --quality, else the player's kept choice, else high; --msaa overrides its
    // antialiasing.
    static RenderQuality QualityFor(const LaunchOptions& options);
    static WindowOptions WindowOptionsFor(const LaunchOptions& options);
    // Whether the options cannot be served without a window.
    static bool NeedsWindow(const LaunchOptions& options);
    // Runs the front end as the options ask, at their quality; the exit code (1 when a screenshot cannot be
    // written).
    static int Run(DesktopFrontEnd& frontEnd, const LaunchOptions& options);

private:
    static int Screenshot(DesktopFrontEnd& frontEnd, const LaunchOptions& options);
    static int Benchmark(DesktopFrontEnd& frontEnd, const LaunchOptions& options);
};

}  // namespace Norix
