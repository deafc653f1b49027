// The desktop frame loop. Simulation time is the engine's step without its Render stage; rendering time is
// that stage (building and drawing the frame) plus presenting it, where a software rasteriser does its work.
#include "engine/platform/sdl/DesktopFrontEnd.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/FontLoader.h"
#include "engine/platform/FrameMetrics.h"
#include "engine/platform/PauseOverlay.h"
#include "engine/platform/PauseRequest.h"
#include "engine/platform/PlatformSettings.h"
#include "engine/platform/QuitSignal.h"
#include "engine/platform/sdl/FontLocator.h"
#include "engine/platform/sdl/SdlAudioDevice.h"
#include "engine/ui/Screen.h"

namespace Norix {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Negative if `to` is earlier than `from`; the steady clock does not run backwards, so times taken
// in order are fine.
double SecondsBetween(SteadyClock::time_point from, SteadyClock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

}  // namespace

// The window comes first because the renderer needs its OpenGL ES context. When a step fails, the
// partly built front end is destroyed on return; renderToken_ is still 0 then, so the destructor
// has no handler to remove.
std::unique_ptr<DesktopFrontEnd> DesktopFrontEnd::Open(Engine& engine, const WindowOptions& options,
                                                       std::string* error) {
    // The constructor is private, out of reach of std::make_unique.
    auto frontEnd = std::unique_ptr<DesktopFrontEnd>(new DesktopFrontEnd(engine));
    // The loop, not SDL, turns a signal into a quit: SDL's own handlers would be lost with the video system.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    QuitSignal::Install();
    frontEnd->window_ = SdlWindow::Open(options, error);
    if (!frontEnd->window_)
        return nullptr;
    frontEnd->renderer_ = GlesRenderer::Create(error);
    if (!frontEnd->renderer_)
        return nullptr;
    frontEnd->events_ = std::make_unique<SdlInput>(*frontEnd->window_);
    frontEnd->LoadFont();
    frontEnd->UpdateScreenSize();
    engine.GetSubsystem<Input>();
    // The handler keeps a plain pointer to the front end. Returning the unique_ptr moves only the
    // pointer, not the object, so it stays valid until the destructor removes the handler.
    DesktopFrontEnd* self = frontEnd.get();
    frontEnd->renderToken_ = engine.AddStageHandler(
        FrameStage::Render, [self](float) { self->renderSeconds_ = self->DrawFrame(); });
    return frontEnd;
}

// The engine outlives the front end, and a handler left behind would call into a destroyed object.
DesktopFrontEnd::~DesktopFrontEnd() {
    if (renderToken_)
        engine_.RemoveStageHandler(FrameStage::Render, renderToken_);
}

// A failure to open the device is logged and goes no further, so a machine without sound still
// runs the game.
void DesktopFrontEnd::OpenSound() {
    std::string error;
    std::unique_ptr<SdlAudioDevice> device = SdlAudioDevice::Open(&error);
    if (!device) {
        Log::Info("No sound (" + error + "); the game plays silently");
        return;
    }
    AudioSystem::Of(engine_).SetDevice(std::move(device));
}

void DesktopFrontEnd::LoadFont() {
    fonts_ = FontLoader::Install(engine_, frameBuilder_, [](FontStyle style, std::string* error) {
        return FontLocator::Find("DejaVu Sans", error, style == FontStyle::Bold);
    });
}

// Runs on one thread in a fixed order: quit check, events, step or pause screen, capture, present,
// figures, wait. running_ is tested twice because a signal and a window event can each end the
// loop, and no frame is stepped after either.
bool DesktopFrontEnd::Frame() {
    if (QuitSignal::Requested())
        Quit();
    if (!running_)
        return false;
    PollEvents();
    if (!running_)
        return false;
    ApplySleepTimeout();

    const SteadyClock::time_point start = SteadyClock::now();
    // The first frame counts one frame of the target rate, not the time spent loading before it.
    const int rate = engine_.GetSubsystem<PlatformSettings>().TargetFrameRate();
    // At 60 frames per second the fixed value is about 0.0167 s. SetTargetFrameRate keeps the rate
    // at 1 or more, so the division is sound.
    const double delta = firstFrame_ || fixedStep_ ? 1.0 / rate : SecondsBetween(lastFrame_, start);
    firstFrame_ = false;
    // Updated on paused frames too; otherwise the first step after a resume would count the whole
    // pause as one long frame.
    lastFrame_ = start;
    FrameSample sample;
    if (IsPaused()) {
        // The engine is not stepped while paused, so its Render stage does not run and the frame
        // is drawn directly.
        sample.renderingSeconds = DrawFrame();
    } else {
        // Cleared first, so that a step that does not reach the Render stage is not charged with
        // the previous frame's drawing.
        renderSeconds_ = 0.0;
        engine_.Step(static_cast<float>(delta));
        // Read after the step, so a pause asked for during it shows from the next frame. It sets
        // the user's flag, which lets Esc or a tap resume.
        if (engine_.GetSubsystem<PauseRequest>().Take())
            SetPaused(pausedByUser_, true);
        // The handler ran inside Step, so its time is taken out: a step of 9 ms with 3 ms of
        // drawing counts as 6 ms of simulation.
        sample.simulationSeconds = SecondsBetween(start, SteadyClock::now()) - renderSeconds_;
        sample.renderingSeconds = renderSeconds_;
    }
    // Must come before Present, as the back buffer's contents are undefined after a swap. The
    // request serves one frame, and the caller's image has to live until then.
    if (capture_) {
        const Vec2 size = frame_.screenSize;
        renderer_->ReadPixels(static_cast<int>(size.x), static_cast<int>(size.y), *capture_);
        capture_ = nullptr;
    }
    const SteadyClock::time_point beforePresent = SteadyClock::now();
    window_->Present();
    const SteadyClock::time_point end = SteadyClock::now();
    sample.renderingSeconds += SecondsBetween(beforePresent, end);
    const RenderStats& drawn = renderer_->LastFrame();
    sample.drawCalls = drawn.sceneDrawCalls + drawn.shadowDrawCalls;
    sample.uiDrawCalls = drawn.uiDrawCalls;
    stats_.Add(sample);
    engine_.GetSubsystem<FrameMetrics>().Record(sample, delta);

    if (pacing_) {
        // The pacer gets the end of the frame as seconds on the steady clock, counted from its
        // epoch.
        const double wait = pacer_.WaitAfterFrame(SecondsBetween(SteadyClock::time_point{}, end), rate);
        // The cast drops fractions of a millisecond: a wait of 4.9 ms asks for 4.
        if (wait > 0.0)
            SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
    return running_;
}

double DesktopFrontEnd::PresentEmptyFrame() {
    const SteadyClock::time_point start = SteadyClock::now();
    emptyFrame_.screenSize = window_->DrawableSize();
    renderer_->Render(emptyFrame_);
    window_->Present();
    return SecondsBetween(start, SteadyClock::now());
}

// The limit is tested after a frame has run, so maxFrames = 3 runs three frames. With a limit of 0
// the counter is not advanced at all. `finished` is not called after the frame that reaches the
// limit.
int DesktopFrontEnd::Run(int maxFrames, const std::function<bool()>& finished) {
    for (int frames = 0; Frame();) {
        if ((maxFrames > 0 && ++frames >= maxFrames) || (finished && finished()))
            break;
    }
    Quit();
    return QuitSignal::ExitStatus();
}

void DesktopFrontEnd::Quit() {
    running_ = false;
    if (quitSent_)
        return;
    // Set before the engine is told, so a component that causes another Quit from its handler does
    // not start a second round.
    quitSent_ = true;
    engine_.ApplicationQuit();
}

void DesktopFrontEnd::PollEvents() {
    Input& input = engine_.GetSubsystem<Input>();
    SDL_Event event;
    // The pause state is looked up anew for each event, since a command may change it: after a tap
    // resumes the game, later events in the same batch reach the input.
    while (SDL_PollEvent(&event))
        Command(events_->Handle(event, IsPaused() ? nullptr : &input));
}

void DesktopFrontEnd::Command(WindowCommand command) {
    switch (command) {
        case WindowCommand::Quit:
            Quit();
            break;
        case WindowCommand::TogglePause:
            SetPaused(pausedByUser_, !pausedByUser_);
            break;
        case WindowCommand::Tap:
            // Clears only the user's flag; a pause from lost focus lasts until FocusGained.
            SetPaused(pausedByUser_, false);
            break;
        case WindowCommand::ToggleFullscreen:
            window_->ToggleFullscreen();
            UpdateScreenSize();
            break;
        case WindowCommand::FocusLost:
            SetPaused(pausedByFocus_, true);
            break;
        case WindowCommand::FocusGained:
            SetPaused(pausedByFocus_, false);
            break;
        case WindowCommand::Resized:
            UpdateScreenSize();
            break;
        case WindowCommand::None:
            break;
    }
}

// `flag` is one of the two pause flags, and the engine hears only of changes in their combination.
// Esc followed by lost focus sends one pause; regaining focus then sends nothing, as the user's
// flag still holds, and the next Esc sends the resume.
void DesktopFrontEnd::SetPaused(bool& flag, bool paused) {
    const bool was = IsPaused();
    flag = paused;
    if (IsPaused() == was)
        return;
    // Whatever was held lets go now; input while paused is not taken.
    if (IsPaused())
        engine_.GetSubsystem<Input>().QueueReleaseAll();
    engine_.ApplicationPause(IsPaused());
}

void DesktopFrontEnd::UpdateScreenSize() {
    const Vec2 size = window_->DrawableSize();
    engine_.GetSubsystem<Screen>().SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
}

// Applied only on change. sleepApplied_ forces the first call through, whatever sleepTimeout_
// starts as. A timeout in seconds is treated like the system setting here: only kNeverSleep holds
// the screen saver off.
void DesktopFrontEnd::ApplySleepTimeout() {
    const int timeout = engine_.GetSubsystem<PlatformSettings>().SleepTimeout();
    if (sleepApplied_ && timeout == sleepTimeout_)
        return;
    SdlWindow::AllowScreenSaver(timeout != PlatformSettings::kNeverSleep);
    sleepTimeout_ = timeout;
    sleepApplied_ = true;
}

// Reached from the Render stage while playing and straight from Frame while paused, so the overlay
// is built only in the second case.
double DesktopFrontEnd::DrawFrame() {
    const SteadyClock::time_point start = SteadyClock::now();
    UiDrawList overlay;
    if (IsPaused())
        PauseOverlay::Build(fonts_, window_->DrawableSize(), overlay);
    frameBuilder_.Build(engine_, frame_, IsPaused() ? &overlay : nullptr);
    renderer_->Render(frame_);
    return SecondsBetween(start, SteadyClock::now());
}

}  // namespace Norix
