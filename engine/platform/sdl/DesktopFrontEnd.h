// Runs an engine in a desktop window: SDL events to the engine's input, Engine::Step on the real clock at the
// target frame rate, the frame drawn with OpenGL ES 3.0 in the Render stage, and the application's pause,
// resume and quit. Esc pauses (and resumes), losing focus pauses, so does a pause the game asks for
// (PauseRequest, an on-screen button); a tap or click resumes. F11 toggles fullscreen. Pausing releases
// held pointers and keys, and no input is taken while paused. SIGINT and SIGTERM quit as closing the window
// does. Every frame's figures go to the engine's FrameMetrics (the performance monitor's source).
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/FontLoader.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/FrameTimeStats.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Font.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Texture.h"
#include "engine/render/gles/GlesRenderer.h"

namespace Norix {

class DesktopFrontEnd {
public:
    ~DesktopFrontEnd();
    DesktopFrontEnd(const DesktopFrontEnd&) = delete;
    DesktopFrontEnd& operator=(const DesktopFrontEnd&) = delete;

    // Opens the window for `engine` (which must run on the real clock and outlive the front end), attaches
    // the renderer to its Render stage and takes over SIGINT and SIGTERM (QuitSignal). Null, with `error`
    // set, when no window or no OpenGL ES 3.0 context can be had. Without an installed font the game runs
    // with an error logged and no text.
    static std::unique_ptr<DesktopFrontEnd> Open(Engine& engine, const WindowOptions& options,
                                                 std::string* error);

    // One frame: events, the engine's step (or the pause screen), drawing, presenting, then waiting for the
    // next frame's turn when pacing. False once the window has been closed or a quit signal has come.
    bool Frame();
    // Clears the window and presents it, without stepping the engine or drawing anything: the floor under a
    // frame's cost that benchmarks set beside a real frame. Seconds it took.
    double PresentEmptyFrame();
    // Frames until the window closes, `maxFrames` of them when above 0, or until `finished` (checked after
    // every frame) holds; then the application quits. Returns the exit status: 0, or after a quit signal
    // what a shell expects of it (QuitSignal::ExitStatus).
    int Run(int maxFrames = 0, const std::function<bool()>& finished = {});
    // Tells every component the application quits (once) and stops the loop.
    void Quit();

    // Shadow detail follows `quality` from the next frame; its antialiasing is the window's, fixed when it
    // opened.
    void SetQuality(const RenderQuality& quality) { frameBuilder_.SetQuality(quality); }
    // Sends the engine's sound to the system's output from the next frame; without one (logged) the game
    // plays silently. Until then its sound goes nowhere.
    void OpenSound();
    // Whether frames wait for the target frame rate (on by default; benchmarks turn it off).
    void SetPacing(bool pacing) { pacing_ = pacing; }
    // Whether every frame counts one frame of the target rate, however long it really took (off by default):
    // a run that shows the same frames every time, as the windowless run does.
    void SetFixedStep(bool fixed) { fixedStep_ = fixed; }
    // The next frame's pixels are copied into `image` before it is shown.
    void CaptureNextFrame(Texture& image) { capture_ = &image; }
    // Timings of every frame run since the start or the last reset.
    const FrameTimeStats& Stats() const { return stats_; }
    void ResetStats() { stats_ = FrameTimeStats(); }
    bool IsPaused() const { return pausedByUser_ || pausedByFocus_; }
    SdlWindow& Window() { return *window_; }
    const RenderStats& LastFrame() const { return renderer_->LastFrame(); }

private:
    explicit DesktopFrontEnd(Engine& engine) : engine_(engine) {}

    void LoadFont();
    void PollEvents();
    void Command(WindowCommand command);
    void SetPaused(bool& flag, bool paused);
    void UpdateScreenSize();
    void ApplySleepTimeout();
    // Builds and draws the frame; the pause screen lies over it while paused. Seconds it took.
    double DrawFrame();

    Engine& engine_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SdlInput> events_;
    std::unique_ptr<GlesRenderer> renderer_;
    FontLoader::Fonts fonts_;
    FrameBuilder frameBuilder_;
    RenderFrame frame_;
    RenderFrame emptyFrame_;  // nothing but the clear colour
    EventToken renderToken_ = 0;
    FramePacer pacer_;
    FrameTimeStats stats_;
    Texture* capture_ = nullptr;
    std::chrono::steady_clock::time_point lastFrame_;
    double renderSeconds_ = 0.0;  // of the current frame's Render stage
    int sleepTimeout_ = 0;        // as last applied
    bool sleepApplied_ = false;
    bool pacing_ = true;
    bool fixedStep_ = false;
    bool pausedByUser_ = false;
    bool pausedByFocus_ = false;
    bool running_ = true;
    bool firstFrame_ = true;
    bool quitSent_ = false;
};

}  // namespace Norix
