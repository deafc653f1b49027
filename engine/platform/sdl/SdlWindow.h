// The desktop window with its OpenGL ES 3.0 context (SDL2): sized like a phone held upright (or sideways),
// scaled to fit the desktop, resizable, with a fullscreen toggle. One at a time.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/MathTypes.h"

namespace Norix {

struct WindowOptions {
    std::string title;          // empty: the product's name (ApplicationInfo)
    int width = 0, height = 0;  // exact size in pixels; 0: the phone-like default scaled to the desktop
    bool landscape = false;     // the default size sideways (1280x720 instead of 720x1280)
    int multisamples = 4;       // antialiasing samples; the window falls back to none when refused
};

class SdlWindow {
public:
    static constexpr int kPhoneWidth = 720;
    static constexpr int kPhoneHeight = 1280;

    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Opens the window and makes its context current; null, with `error` saying why, when there is no
    // display or no OpenGL ES 3.0.
    static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string* error);

    // The size to open at: `width` x `height` when both are set, else the phone's size (turned for
    // `landscape`) scaled down, keeping its shape, to fit 90% of `desktop` (never scaled up).
    static Vec2 ChooseSize(const WindowOptions& options, Vec2 desktop);

    // The drawable area in pixels (larger than the window's size on high-density displays).
    Vec2 DrawableSize() const;
    // Window coordinates (points, origin top-left) to drawable pixels with the origin at the bottom-left.
    Vec2 ToScreenPixels(float x, float y) const;
    void ToggleFullscreen();
    bool IsFullscreen() const { return fullscreen_; }
    // Lets the screen saver blank the display (or not).
    static void AllowScreenSaver(bool allow);
    // Shows the frame drawn since the last call.
    void Present() { SDL_GL_SwapWindow(window_); }

    SDL_Window* Handle() const { return window_; }
    std::uint32_t Id() const { return SDL_GetWindowID(window_); }
    // The X11 window id (for tools that drive the window), or 0 on other systems.
    unsigned long NativeId() const;
    // The GL driver's description ("OpenGL ES 3.2 Mesa ... (llvmpipe ...)").
    std::string RendererDescription() const;

private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool fullscreen_ = false;
    int windowedWidth_ = 0, windowedHeight_ = 0;  // the size to return to from fullscreen
};

}  // namespace Norix
