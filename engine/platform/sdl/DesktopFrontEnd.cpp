// The desktop frame loop. Simulation time is the engine's step without its Render stage; rendering time is
// that stage (building and drawing the frame) plus presenting it, where a software rasteriser does its work.
#include "engine/platform/sdl/DesktopFrontEnd.h"

#include "engine/core/FileError.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/FrameMetrics.h"
#include "engine/platform/PauseRequest.h"
#include "engine/platform/PlatformSettings.h"
#include "engine/platform/QuitSignal.h"
#include "engine/platform/sdl/FontLocator.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"

namespace Norix {

namespace {

using SteadyClock = std::chrono::steady_clock;

double SecondsBetween(SteadyClock::time_point from, SteadyClock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

}  // namespace

std::unique_ptr<DesktopFrontEnd> DesktopFrontEnd::Open(Engine& engine, const WindowOptions& options,
                                                       std::string* error) {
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
    DesktopFrontEnd* self = frontEnd.get();
    frontEnd->renderToken_ = engine.AddStageHandler(
        FrameStage::Render, [self](float) { self->renderSeconds_ = self->DrawFrame(); });
    return frontEnd;
}

DesktopFrontEnd::~DesktopFrontEnd() {
    if (renderToken_)
        engine_.RemoveStageHandler(FrameStage::Render, renderToken_);
}

void DesktopFrontEnd::LoadFont() {
    font_ = LoadFontFile(false);
    if (!font_)
        return;
    boldFont_ = LoadFontFile(true);
    frameBuilder_.SetFont(font_.get(), FontStyle::Regular);
    frameBuilder_.SetFont(boldFont_.get(), FontStyle::Bold);
    UiSystem& ui = engine_.GetSubsystem<UiSystem>();
    ui.SetFontMetrics(font_, FontStyle::Regular);
    ui.SetFontMetrics(boldFont_, FontStyle::Bold);
}

std::shared_ptr<Font> DesktopFrontEnd::LoadFontFile(bool bold) {
    // Without the bold weight, bold text is drawn in the regular one.
    const std::string consequence = bold ? "; bold text will be drawn regular" : "; text will not be drawn";
    std::string error;
    const auto path = FontLocator::Find("DejaVu Sans", &error, bold);
    if (!path) {
        Log::Error(error + consequence);
        return nullptr;
    }
    std::string bytes;
    try {
        bytes = FileSystem::ReadText(*path);
    } catch (const FileError& failure) {
        Log::Error(std::string("Cannot read the font: ") + failure.what() + consequence);
        return nullptr;
    }
    std::shared_ptr<Font> font = Font::Load(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), &error);
    if (!font)
        Log::Error("Font \"" + *path + "\": " + error + consequence);
    return font;
}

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
    const double delta = firstFrame_ ? 1.0 / rate : SecondsBetween(lastFrame_, start);
    firstFrame_ = false;
    lastFrame_ = start;
    FrameSample sample;
    if (IsPaused()) {
        sample.renderingSeconds = DrawFrame();
    } else {
        renderSeconds_ = 0.0;
        engine_.Step(static_cast<float>(delta));
        if (engine_.GetSubsystem<PauseRequest>().Take())
            SetPaused(pausedByUser_, true);
        sample.simulationSeconds = SecondsBetween(start, SteadyClock::now()) - renderSeconds_;
        sample.renderingSeconds = renderSeconds_;
    }
    if (capture_) {
        const Vec2 size = frame_.screenSize;
        renderer_->ReadPixels(static_cast<int>(size.x), static_cast<int>(size.y), *capture_);
        capture_ = nullptr;
    }
    const SteadyClock::time_point beforePresent = SteadyClock::now();
    window_->Present();
    const SteadyClock::time_point end = SteadyClock::now();
    sample.renderingSeconds += SecondsBetween(beforePresent, end);
    sample.drawCalls = renderer_->LastFrame().sceneDrawCalls;
    sample.uiDrawCalls = renderer_->LastFrame().uiDrawCalls;
    stats_.Add(sample);
    engine_.GetSubsystem<FrameMetrics>().Record(sample, delta);

    if (pacing_) {
        const double wait = pacer_.WaitAfterFrame(SecondsBetween(SteadyClock::time_point{}, end), rate);
        if (wait > 0.0)
            SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
    return running_;
}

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
    quitSent_ = true;
    engine_.ApplicationQuit();
}

void DesktopFrontEnd::PollEvents() {
    Input& input = engine_.GetSubsystem<Input>();
    SDL_Event event;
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

void DesktopFrontEnd::ApplySleepTimeout() {
    const int timeout = engine_.GetSubsystem<PlatformSettings>().SleepTimeout();
    if (sleepApplied_ && timeout == sleepTimeout_)
        return;
    SdlWindow::AllowScreenSaver(timeout != PlatformSettings::kNeverSleep);
    sleepTimeout_ = timeout;
    sleepApplied_ = true;
}

double DesktopFrontEnd::DrawFrame() {
    const SteadyClock::time_point start = SteadyClock::now();
    UiDrawList overlay;
    if (IsPaused())
        BuildPauseOverlay(overlay);
    frameBuilder_.Build(engine_, frame_, IsPaused() ? &overlay : nullptr);
    renderer_->Render(frame_);
    return SecondsBetween(start, SteadyClock::now());
}

void DesktopFrontEnd::BuildPauseOverlay(UiDrawList& overlay) const {
    const Vec2 size = window_->DrawableSize();
    UiQuad shade;
    shade.corners = {Vec2(0.0f), Vec2(size.x, 0.0f), size, Vec2(0.0f, size.y)};
    shade.color = Color{0.0f, 0.0f, 0.0f, 0.5f};
    overlay.primitives.emplace_back(shade);
    if (!font_)
        return;
    const auto centred = [&](const char* text, float fontSize, FontStyle style, float y) {
        const Font& font = style == FontStyle::Bold && boldFont_ ? *boldFont_ : *font_;
        const float width = font.MeasureWidth(text, fontSize);
        UiText line{text, Vec2((size.x - width) * 0.5f, y), fontSize, Color{}, style};
        line.outlineWidth = fontSize * 0.06f;
        line.outlineColor = Color{0.122f, 0.165f, 0.267f, 1.0f};
        overlay.primitives.emplace_back(line);
    };
    // Sized by the shorter side, so a wide window does not get a banner-sized word.
    const float fontSize = std::max(16.0f, std::min(size.x, size.y) * 0.1f);
    centred("PAUSED", fontSize, FontStyle::Bold, size.y * 0.5f);
    centred("Tap to resume", fontSize * 0.45f, FontStyle::Regular, size.y * 0.5f - fontSize);
}

}  // namespace Norix
