// Runs an engine in a browser tab: the frame loop on requestAnimationFrame at the target frame rate, the
// frame drawn with WebGL 2 after each step, the canvas kept at the page's size and pixel ratio (portrait or
// landscape), touch, mouse and keys as the engine's input, the page hidden as the application's pause (the
// game saves) and the page going away (pagehide) as its quit. A pause the game asks for (PauseRequest, the
// HUD's button) pauses too, with the pause screen over the frame, and a tap resumes. The screen stays on
// while the game asks for it (a wake lock). When the browser takes the WebGL context away (a phone reclaiming
// memory), frames stop; when it gives it back, the application quits (which saves) and the page loads again,
// rather than rebuilding every GPU resource.
#pragma once

#include <emscripten/html5.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/FontLoader.h"
#include "engine/platform/FrameTimeStats.h"
#include "engine/platform/web/WebCanvas.h"
#include "engine/platform/web/WebInput.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/gles/GlesRenderer.h"

namespace Norix {

struct WebOptions {
    std::string canvas = "#canvas";  // the canvas element's selector
    std::string fontPath;            // the TrueType file packed with the page; empty: no text
    std::string boldFontPath;        // its bold weight; empty: bold text drawn regular
    RenderQuality quality;  // antialiased when it has samples (the browser picks how many), and shadow detail
};

class WebFrontEnd {
public:
    // One frame's work before drawing, given the real seconds since the last frame; false when there is
    // nothing to draw yet (the game has not started), which also leaves the frame out of the timings.
    using Stepper = std::function<bool(float seconds)>;

    ~WebFrontEnd();
    WebFrontEnd(const WebFrontEnd&) = delete;
    WebFrontEnd& operator=(const WebFrontEnd&) = delete;

    // Opens the canvas for `engine` (which must outlive the front end) and listens to the page. Null, with
    // `error` set, when the browser has no WebGL 2 or the renderer's shaders are refused. One at a time.
    static std::unique_ptr<WebFrontEnd> Open(Engine& engine, const WebOptions& options, std::string* error);

    // Replaces the frame's work (by default one Engine::Step of the real time since the last frame).
    void SetStepper(Stepper stepper) { stepper_ = std::move(stepper); }
    // Starts the loop and returns at once; the browser calls the frames from then on.
    void Run();
    // Tells every component the application quits (once) and stops the loop.
    void Quit();

    // Whether each frame waits for the GPU to finish drawing, so its rendering time is the real one (the
    // benchmark's frames); off by default, as it stalls the page.
    void SetFinishFrames(bool finish) { finishFrames_ = finish; }
    const FrameTimeStats& Stats() const { return stats_; }
    void ResetStats() { stats_ = FrameTimeStats(); }
    // Frames drawn so far.
    long long Frames() const { return frames_; }
    bool IsPaused() const { return hidden_ || pausedByGame_; }
    WebCanvas& Canvas() { return *canvas_; }

    // The front end's part of the page's snapshot, as a JSON object's text: state, frames drawn, the first
    // frame's time, the screen and safe area, the fingers held, the renderer, and the frame timings so far.
    std::string Report() const;

private:
    explicit WebFrontEnd(Engine& engine);

    static int OnAnimationFrame(double now, void* self);
    static int OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
    static int OnContextLost(int type, const void* reserved, void* self);
    static int OnContextRestored(int type, const void* reserved, void* self);
    bool Frame(double now);
    void Draw(FrameSample& sample);
    // Sets one of the reasons to pause; the application hears of it when IsPaused() changes.
    void SetPaused(bool& reason, bool paused);
    void UpdateScreen();
    void ApplySleepTimeout();

    Engine& engine_;
    std::string canvasSelector_;
    std::unique_ptr<WebCanvas> canvas_;
    std::unique_ptr<WebInput> input_;
    std::unique_ptr<GlesRenderer> renderer_;
    FontLoader::Fonts fonts_;
    FrameBuilder frameBuilder_;
    RenderFrame frame_;
    Stepper stepper_;
    FrameTimeStats stats_;
    std::string state_ = "loading";
    double lastStep_ = -1.0;      // milliseconds, of the last frame that stepped; negative: none yet
    double firstFrameAt_ = -1.0;  // milliseconds since the page began loading
    long long frames_ = 0;
    int wakeLock_ = -1;  // as last asked of the page: 1 held, 0 released
    bool layoutChanged_ = true;
    bool finishFrames_ = false;
    bool hidden_ = false;
    bool pausedByGame_ = false;
    bool contextLost_ = false;
    bool quit_ = false;
};

}  // namespace Norix
