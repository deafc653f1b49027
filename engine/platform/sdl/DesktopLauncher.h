// What the game executable does with its window, by its command line: play until closed (or for a number of
// frames), write a screenshot of the last frame (or of a moment the game names), or time frames for a
// benchmark.
#pragma once

#include <functional>

#include "engine/platform/LaunchOptions.h"
#include "engine/platform/sdl/DesktopFrontEnd.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace Norix {

class DesktopLauncher {
public:
    // Frames a screenshot waits for when --frames is not given.
    static constexpr int kScreenshotFrames = 3;
    // Frames a screenshot of a moment waits for it at most when --frames is not given (15 minutes of play).
    static constexpr int kMomentFrames = 54000;
    // Frames run before a benchmark starts timing (shaders, first uploads).
    static constexpr int kWarmUpFrames = 10;

    // The window's size and shape from the options, its antialiasing from `quality`.
    static WindowOptions WindowOptionsFor(const LaunchOptions& options, const RenderQuality& quality);
    // Runs the front end as the options ask, at `quality` (the one the window opened with), playing until
    // `finished` holds when it is given; the exit code (1 when a screenshot cannot be written; after a quit
    // signal, what a shell expects of it). A screenshot is of the frame after `moment` first holds when that
    // is given, else of frame --frames; either way its frames each count one frame of the target rate and run
    // unpaced.
    static int Run(DesktopFrontEnd& frontEnd, const LaunchOptions& options, const RenderQuality& quality,
                   const std::function<bool()>& finished = {}, const std::function<bool()>& moment = {});

private:
    static int Screenshot(DesktopFrontEnd& frontEnd, const LaunchOptions& options,
                          const std::function<bool()>& moment);
    static int Benchmark(DesktopFrontEnd& frontEnd, const LaunchOptions& options);
};

}  // namespace Norix
