// Screenshots are read back from the frame before it is presented; benchmarks run unpaced.
#include "engine/platform/sdl/DesktopLauncher.h"

#include <cstdio>
#include <vector>

#include "engine/render/PngCodec.h"

namespace Norix {

// Fields not set here keep the defaults of WindowOptions.
WindowOptions DesktopLauncher::WindowOptionsFor(const LaunchOptions& options, const RenderQuality& quality) {
    WindowOptions window;
    window.width = options.width;
    window.height = options.height;
    window.landscape = options.landscape;
    window.multisamples = quality.multisamples;
    return window;
}

// A screenshot path wins over a benchmark, and both win over play. `finished` matters only to play
// and `moment` only to a screenshot.
int DesktopLauncher::Run(DesktopFrontEnd& frontEnd, const LaunchOptions& options,
                         const RenderQuality& quality, const std::function<bool()>& finished,
                         const std::function<bool()>& moment) {
    frontEnd.SetQuality(quality);
    if (!options.screenshotPath.empty())
        return Screenshot(frontEnd, options, moment);
    if (options.benchFrames > 0)
        return Benchmark(frontEnd, options);
    frontEnd.OpenSound();  // screenshots and benchmarks stay silent
    return frontEnd.Run(options.frames, finished);
}

int DesktopLauncher::Screenshot(DesktopFrontEnd& frontEnd, const LaunchOptions& options,
                                const std::function<bool()>& moment) {
    // No waiting between frames, and a fixed step so that simulated time does not depend on how
    // fast the machine draws.
    frontEnd.SetPacing(false);
    frontEnd.SetFixedStep(true);
    const int frames = options.frames > 0 ? options.frames : moment ? kMomentFrames : kScreenshotFrames;
    Texture image;
    bool open = true;
    int frame = 1;
    // The capture is requested before Frame, which fills the image, and the filled image then ends
    // the loop. Without a moment and with 3 frames, the request is made when `frame` is 3.
    // `moment` is asked before each frame, so it sees the state the previous one left.
    for (; open && image.Empty() && frame <= frames; ++frame) {
        if (moment ? moment() : frame == frames)
            frontEnd.CaptureNextFrame(image);
        open = frontEnd.Frame();
    }
    // The pixels are already in `image`, so the application can quit before the file is written.
    frontEnd.Quit();
    if (image.Empty()) {
        // A window still open means that the frames ran out, not that the player closed it.
        if (moment && open)
            std::fprintf(stderr, "No screenshot: the moment asked for did not come within %d frames\n",
                         frames);
        else
            std::fprintf(stderr, "No screenshot: the window was closed before frame %d\n", frames);
        return 1;
    }
    // The loop counted on once after the captured frame: a capture in frame 3 leaves 4 here.
    --frame;
    std::string error;
    if (!PngCodec::WriteFile(image, options.screenshotPath, &error)) {
        std::fprintf(stderr, "Cannot write the screenshot: %s\n", error.c_str());
        return 1;
    }
    std::printf("Screenshot of frame %d written to %s (%dx%d)\n", frame, options.screenshotPath.c_str(),
                image.Width(), image.Height());
    return 0;
}

// Closing the window ends either loop early, and the report then covers the frames run so far.
int DesktopLauncher::Benchmark(DesktopFrontEnd& frontEnd, const LaunchOptions& options) {
    frontEnd.SetPacing(false);
    bool open = true;
    for (int frame = 0; open && frame < kWarmUpFrames; ++frame)
        open = frontEnd.Frame();
    // Drops the warm-up frames from the timings, so that first-use costs do not skew them.
    frontEnd.ResetStats();
    // Each frame is followed by an empty one, so both see the same load on the machine.
    std::vector<double> emptySeconds;
    emptySeconds.reserve(static_cast<std::size_t>(options.benchFrames));
    RenderStats last;
    for (int frame = 0; open && frame < options.benchFrames; ++frame) {
        open = frontEnd.Frame();
        // Copied before the empty frame, which goes through the same renderer.
        last = frontEnd.LastFrame();
        if (open)
            emptySeconds.push_back(frontEnd.PresentEmptyFrame());
    }
    frontEnd.Quit();
    const Vec2 size = frontEnd.Window().DrawableSize();
    std::printf("Renderer: %s, %dx%d pixels\n", frontEnd.Window().RendererDescription().c_str(),
                static_cast<int>(size.x), static_cast<int>(size.y));
    std::printf("Last frame: %zu instances, %zu triangles, %zu scene, %zu shadow and %zu UI draw calls\n",
                last.instances, last.triangles, last.sceneDrawCalls, last.shadowDrawCalls, last.uiDrawCalls);
    const FrameTimeStats& stats = frontEnd.Stats();
    std::fputs(stats.Report().c_str(), stdout);
    const double emptyMedian = FrameTimeStats::Percentile(emptySeconds, 0.5);
    std::printf("  empty frame median %7.3f ms   p99 %7.3f ms (clear and present)\n", emptyMedian * 1000.0,
                FrameTimeStats::Percentile(emptySeconds, 0.99) * 1000.0);
    // Guards the division when no empty frame was timed. As an example, a median of 6 ms beside an
    // empty median of 2 ms prints 3.00.
    if (emptyMedian > 0.0)
        std::printf("  a frame costs %.2f empty frames (medians)\n", stats.Total().median / emptyMedian);
    return 0;
}

}  // namespace Norix
