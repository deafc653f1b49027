// The browser calls back for frames and page events; a frame is skipped when it comes sooner than the target
// rate allows (a 120 Hz display with a 60 frames per second game), and the first frame after a pause counts one
// frame of the target rate instead of the time the page was hidden.
#include "engine/platform/web/WebFrontEnd.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <nlohmann/json.hpp>

#include "engine/platform/FrameMetrics.h"
#include "engine/platform/PauseOverlay.h"
#include "engine/platform/PauseRequest.h"
#include "engine/platform/PlatformSettings.h"
#include "engine/platform/web/WebPage.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"

namespace Norix {

namespace {

// The front end the page's pagehide reaches; one at a time.
WebFrontEnd* current = nullptr;

// A frame this much sooner than the target period still counts, so display timing jitter skips nothing.
constexpr double kPeriodTolerance = 0.9;

// pagehide quits; a page brought back from the back-forward cache after that starts again from its saves.
EM_JS(void, norix_listen_pagehide, (), {
    window.addEventListener("pagehide", function() { _NorixWebPageHide(); });
    window.addEventListener("pageshow", function(event) {
        if (event.persisted)
            location.reload();
    });
});

// Holds (1) or releases (0) the screen wake lock; a browser without one keeps its own screen timeout.
EM_JS(void, norix_wake_lock, (int hold), {
    var page = Module.norixWakeLock = Module.norixWakeLock || {};
    if (!hold) {
        // The stored lock is dropped after release, so a later hold request does not take it for
        // one still in force.
        if (page.lock)
            page.lock.release();
        page.lock = null;
        return;
    }
    if (!navigator.wakeLock || (page.lock && !page.lock.released))
        return;
    navigator.wakeLock.request("screen").then(function(lock) { page.lock = lock; }, function() {});
});

// Resizes and turns of the device mark the layout for the next frame, which refits the canvas.
EM_BOOL OnLayout(int, const EmscriptenUiEvent*, void* flag) {
    *static_cast<bool*>(flag) = true;
    // EM_FALSE leaves the event to the browser's own handling; the canvas work waits for Frame.
    return EM_FALSE;
}

EM_BOOL OnOrientation(int, const EmscriptenOrientationChangeEvent*, void* flag) {
    *static_cast<bool*>(flag) = true;
    return EM_FALSE;
}

// The packed file of each weight; a weight the page packs none of has no file.
FontLoader::Locator PackedFonts(const WebOptions& options) {
    // Both paths are captured by value, so the locator stays valid after `options` is gone.
    return [regular = options.fontPath, bold = options.boldFontPath](FontStyle style, std::string* error)
               -> std::optional<std::string> {
        const std::string& path = style == FontStyle::Bold ? bold : regular;
        if (!path.empty())
            return path;
        if (error)
            *error = "No font for text: the page packs no bold font";
        return std::nullopt;
    };
}

double Milliseconds(double seconds) {
    return seconds * 1000.0;
}

nlohmann::ordered_json Summary(TimeSummary summary) {
    return {{"medianMs", Milliseconds(summary.median)}, {"p99Ms", Milliseconds(summary.p99)}};
}

}  // namespace

// The page calls these by name.
extern "C" EMSCRIPTEN_KEEPALIVE void NorixWebPageHide() {
    // Null before Open succeeds and after the front end is destroyed; the page's listener stays
    // registered, so it can fire in either case.
    if (current)
        current->Quit();
}

// The default stepper advances the engine and always says to go on. It keeps a reference, so the
// engine must outlive the front end.
WebFrontEnd::WebFrontEnd(Engine& engine)
    : engine_(engine), stepper_([&engine](float seconds) {
          engine.Step(seconds);
          return true;
      }) {}

std::unique_ptr<WebFrontEnd> WebFrontEnd::Open(Engine& engine, const WebOptions& options, std::string* error) {
    auto frontEnd = std::unique_ptr<WebFrontEnd>(new WebFrontEnd(engine));
    frontEnd->canvasSelector_ = options.canvas;
    // The canvas comes first because it makes the WebGL context current, which the renderer needs
    // for creating its GL objects.
    frontEnd->canvas_ = WebCanvas::Open(options.canvas, options.quality.multisamples > 0, error);
    if (!frontEnd->canvas_)
        return nullptr;
    frontEnd->renderer_ = GlesRenderer::Create(error);
    if (!frontEnd->renderer_)
        return nullptr;
    frontEnd->frameBuilder_.SetQuality(options.quality);
    frontEnd->input_ = std::make_unique<WebInput>(engine.GetSubsystem<Input>(), *frontEnd->canvas_, options.canvas);
    if (!options.fontPath.empty())
        frontEnd->fonts_ = FontLoader::Install(engine, frontEnd->frameBuilder_, PackedFonts(options));
    // Gives the engine its screen size and safe area before the first frame can step.
    frontEnd->UpdateScreen();

    // The callbacks keep this raw pointer and the address of `layoutChanged_`. Moving the
    // unique_ptr does not move the object, so both hold until the destructor unregisters them.
    WebFrontEnd* self = frontEnd.get();
    emscripten_set_visibilitychange_callback(self, EM_FALSE, &WebFrontEnd::OnVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &self->layoutChanged_, EM_FALSE, &OnLayout);
    emscripten_set_orientationchange_callback(&self->layoutChanged_, EM_FALSE, &OnOrientation);
    const char* canvas = self->canvasSelector_.c_str();
    emscripten_set_webglcontextlost_callback(canvas, self, EM_FALSE, &WebFrontEnd::OnContextLost);
    emscripten_set_webglcontextrestored_callback(canvas, self, EM_FALSE, &WebFrontEnd::OnContextRestored);
    norix_listen_pagehide();
    current = self;
    return frontEnd;
}

// Null callbacks replace those set in Open, on the same targets, so the browser cannot call into a
// destroyed object.
WebFrontEnd::~WebFrontEnd() {
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_set_orientationchange_callback(nullptr, EM_FALSE, nullptr);
    emscripten_set_webglcontextlost_callback(canvasSelector_.c_str(), nullptr, EM_FALSE, nullptr);
    emscripten_set_webglcontextrestored_callback(canvasSelector_.c_str(), nullptr, EM_FALSE, nullptr);
    // Cleared only if it still names this front end; one opened later may have taken the place.
    if (current == this)
        current = nullptr;
}

void WebFrontEnd::Run() {
    emscripten_request_animation_frame_loop(&WebFrontEnd::OnAnimationFrame, this);
}

int WebFrontEnd::OnAnimationFrame(double now, void* self) {
    return static_cast<WebFrontEnd*>(self)->Frame(now) ? EM_TRUE : EM_FALSE;
}

// The return value drives the animation loop: false ends it for good, so skipped frames return
// true and only quitting returns false.
bool WebFrontEnd::Frame(double now) {
    if (quit_)
        return false;
    // The loop stays alive but neither steps nor draws. This precedes the layout update, so a
    // resize while hidden is kept in its flag until frames resume.
    if (hidden_ || contextLost_)
        return true;
    if (layoutChanged_)
        UpdateScreen();
    ApplySleepTimeout();
    // Input is held during a pause, so the tap is taken from `input_` directly. Resuming before
    // the timing test lets this same frame step the game.
    if (pausedByGame_ && input_->TakeTap())
        SetPaused(pausedByGame_, false);
    const int rate = engine_.GetSubsystem<PlatformSettings>().TargetFrameRate();
    const double period = 1000.0 / rate;
    // At 60 frames per second the period is 16.67 ms and the threshold 15 ms. A 120 Hz display
    // calls every 8.33 ms, so one call is skipped and the next, at 16.67 ms, runs.
    if (lastStep_ >= 0.0 && now - lastStep_ < period * kPeriodTolerance)
        return true;
    // A negative `lastStep_` means there is no earlier step to measure from, at the start or after
    // a pause change, so one period is used.
    const double delta = lastStep_ < 0.0 ? period : now - lastStep_;
    lastStep_ = now;

    FrameSample sample;
    // While the game has paused itself, only the simulation is left out: the scene is still drawn,
    // with the overlay on top.
    if (!pausedByGame_) {
        const double start = WebPage::Now();
        if (!stepper_(static_cast<float>(delta / 1000.0)))
            return !quit_;
        sample.simulationSeconds = (WebPage::Now() - start) / 1000.0;
        // Taken after the step, so a pause asked for during it shows its overlay in the frame
        // drawn just below.
        if (engine_.GetSubsystem<PauseRequest>().Take())
            SetPaused(pausedByGame_, true);
    }
    Draw(sample);
    stats_.Add(sample);
    engine_.GetSubsystem<FrameMetrics>().Record(sample, delta / 1000.0);
    if (++frames_ == 1) {
        firstFrameAt_ = WebPage::Now();
        state_ = "running";
        WebPage::SetState(state_);
    }
    return !quit_;
}

void WebFrontEnd::Draw(FrameSample& sample) {
    const double start = WebPage::Now();
    UiDrawList overlay;
    if (pausedByGame_) {
        const WebViewport& viewport = canvas_->Viewport();
        PauseOverlay::Build(fonts_, Vec2(viewport.BufferWidth(), viewport.BufferHeight()), overlay);
    }
    frameBuilder_.Build(engine_, frame_, pausedByGame_ ? &overlay : nullptr);
    renderer_->Render(frame_);
    // Without this wait the measured time covers building and submitting the frame, not the GPU's
    // work on it.
    if (finishFrames_)
        canvas_->Finish();
    sample.renderingSeconds = (WebPage::Now() - start) / 1000.0;
    const RenderStats& drawn = renderer_->LastFrame();
    sample.drawCalls = drawn.sceneDrawCalls + drawn.shadowDrawCalls;
    sample.uiDrawCalls = drawn.uiDrawCalls;
}

// May be reached more than once, for instance from a restored context and then from pagehide
// during the reload. The flag is set first, so the engine is told to quit once and later pause
// changes are ignored.
void WebFrontEnd::Quit() {
    if (quit_)
        return;
    quit_ = true;
    input_->SetHeld(true);
    engine_.ApplicationQuit();
    state_ = "quit";
    WebPage::SetState(state_);
}

// `reason` is a reference to one of the pause flags, `hidden_` or `pausedByGame_`. The engine
// hears of it only when IsPaused changes as a whole, so a second reason arriving during a pause
// sends no second notice.
void WebFrontEnd::SetPaused(bool& reason, bool paused) {
    if (quit_)
        return;
    const bool was = IsPaused();
    reason = paused;
    // Compares addresses, to learn which flag was passed rather than its value. -1 equals neither
    // 0 nor 1, so the next ApplySleepTimeout asks for the lock state afresh.
    if (&reason == &hidden_)
        wakeLock_ = -1;  // the browser lets go of the lock while hidden
    if (IsPaused() == was)
        return;
    input_->SetHeld(IsPaused());
    // Forgets the last step, so the time spent paused never reaches the simulation as one huge
    // delta.
    lastStep_ = -1.0;
    engine_.ApplicationPause(IsPaused());
    if (frames_ > 0) {
        state_ = IsPaused() ? "paused" : "running";
        WebPage::SetState(state_);
    }
}

void WebFrontEnd::UpdateScreen() {
    layoutChanged_ = false;
    // Fit must come first: the viewport and insets read below are those it has just measured.
    canvas_->Fit();
    const WebViewport& viewport = canvas_->Viewport();
    Screen& screen = engine_.GetSubsystem<Screen>();
    screen.SetSize(viewport.BufferWidth(), viewport.BufferHeight());
    screen.SetSafeArea(viewport.SafeArea(canvas_->Insets()));
}

void WebFrontEnd::ApplySleepTimeout() {
    const int hold = engine_.GetSubsystem<PlatformSettings>().SleepTimeout() == PlatformSettings::kNeverSleep;
    // Runs on each visible frame, so the browser is called only when the wish changes.
    if (hold == wakeLock_)
        return;
    wakeLock_ = hold;
    norix_wake_lock(hold);
}

std::string WebFrontEnd::Report() const {
    // Both lookups allow for a subsystem that is absent and report zeros for it, so a report can
    // be made without creating anything.
    const Screen* screen = engine_.FindSubsystem<Screen>();
    const UiRect safe = screen ? screen->SafeArea() : UiRect{};
    const Input* input = engine_.FindSubsystem<Input>();
    nlohmann::ordered_json report = {
        {"state", state_},
        {"frames", frames_},
        {"firstFrameMs", firstFrameAt_},
        {"screen", {{"width", screen ? screen->Width() : 0}, {"height", screen ? screen->Height() : 0}}},
        {"safeArea", {{"x", safe.x}, {"y", safe.y}, {"width", safe.width}, {"height", safe.height}}},
        {"touches", input ? input->TouchCount() : 0},
        {"renderer", canvas_->RendererDescription()},
        {"frameTimes",
         {{"count", stats_.Count()},
          {"simulation", Summary(stats_.Simulation())},
          {"rendering", Summary(stats_.Rendering())},
          {"total", Summary(stats_.Total())},
          {"drawCalls", stats_.MedianDrawCalls()},
          {"uiDrawCalls", stats_.MedianUiDrawCalls()}}},
    };
    return report.dump();
}

int WebFrontEnd::OnVisibility(int /*type*/, const EmscriptenVisibilityChangeEvent* event, void* self) {
    auto& frontEnd = *static_cast<WebFrontEnd*>(self);
    frontEnd.SetPaused(frontEnd.hidden_, event->hidden);
    return EM_FALSE;
}

int WebFrontEnd::OnContextLost(int /*type*/, const void* /*reserved*/, void* self) {
    // Frame skips its work from now on, since GL calls on a lost context draw nothing.
    static_cast<WebFrontEnd*>(self)->contextLost_ = true;
    return EM_TRUE;  // asks the browser to give the context back
}

int WebFrontEnd::OnContextRestored(int /*type*/, const void* /*reserved*/, void* self) {
    // A restored context comes back without its textures, buffers and shaders. The page is loaded
    // again rather than rebuilding them, and Quit runs first so the engine gets its quit notice
    // before the reload.
    static_cast<WebFrontEnd*>(self)->Quit();
    WebPage::Reload();
    return EM_TRUE;
}

}  // namespace Norix
