// Window and context creation. The context is requested as OpenGL ES 3.0 so the driver refuses anything
// beyond it; multisampling is dropped when the display cannot provide it.
#include "engine/platform/sdl/SdlWindow.h"

#include <GLES3/gl3.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/core/ApplicationInfo.h"

namespace Norix {

namespace {

// SDL falls back to drivers that show nothing ("offscreen", "dummy"); they count as a display only when asked
// for by name through SDL_VIDEODRIVER (screenshots without an X server, for instance).
bool InvisibleDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

bool DriverChosenByUser() {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    // A variable that is set but empty counts as no choice.
    return chosen && *chosen;
}

bool NoDisplayVariables() {
#if defined(__unix__) && !defined(__APPLE__) && !defined(__EMSCRIPTEN__)
    // With neither variable set there is no X11 or Wayland display to connect to, so Open can give
    // a clear message before it starts SDL's video.
    return !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
#else
    return false;
#endif
}

// Must run before SDL_CreateWindow, since SDL reads these attributes when it creates the window
// and its context. The reset keeps a second attempt from inheriting settings of the first.
void RequestContext(int multisamples) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // projected shadows darken each pixel once
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisamples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, std::max(multisamples, 0));
}

}  // namespace

Vec2 SdlWindow::ChooseSize(const WindowOptions& options, Vec2 desktop) {
    if (options.width > 0 && options.height > 0)
        return Vec2(static_cast<float>(options.width), static_cast<float>(options.height));
    Vec2 phone(static_cast<float>(kPhoneWidth), static_cast<float>(kPhoneHeight));
    if (options.landscape)
        phone = Vec2(phone.y, phone.x);
    // The tighter side decides. For a 1920x1000 desktop the width allows 2.4 and the height 900 /
    // 1280 = 0.703125, so the upright phone size becomes 506x900 after rounding down.
    const float fit = std::min({1.0f, 0.9f * desktop.x / phone.x, 0.9f * desktop.y / phone.y});
    // A desktop size of zero or less still gives a 1x1 window, never an empty or negative one.
    return glm::max(glm::floor(phone * std::max(fit, 0.0f)), Vec2(1.0f));
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, std::string* error) {
    // Appends SDL's last error, so it suits only failures that SDL itself reported; the display
    // checks below write their own messages.
    const auto fail = [error](const std::string& what) -> std::unique_ptr<SdlWindow> {
        if (error)
            *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    if (!DriverChosenByUser() && NoDisplayVariables()) {
        if (error)
            *error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail("no display for a window");
    if (!DriverChosenByUser() && InvisibleDriver(SDL_GetCurrentVideoDriver())) {
        // The name is copied before the subsystem shuts down, because the pointer belongs to the
        // driver being closed.
        const std::string driver = SDL_GetCurrentVideoDriver();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (error)
            *error = "no display (SDL found only its invisible \"" + driver + "\" video driver)";
        return nullptr;
    }
    // Created only once video is initialised: from here on the destructor gives back that
    // initialisation on each return path, so the earlier failures must do without it.
    auto window = std::unique_ptr<SdlWindow>(new SdlWindow());
    SDL_Rect usable{0, 0, kPhoneWidth, kPhoneHeight};
    // Usable bounds leave out desktop bars and docks; the full display is second choice, and the
    // phone size stays if that query fails too.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        SDL_GetDisplayBounds(0, &usable);
    const Vec2 size = ChooseSize(options, Vec2(static_cast<float>(usable.w), static_cast<float>(usable.h)));
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    const std::string& title = options.title.empty() ? ApplicationInfo::ProductName() : options.title;
    // Tries the requested samples first, then none. The window is destroyed and made anew each
    // time because its pixel format is settled at creation. A request for 0 samples stops after
    // one attempt.
    for (int samples : {options.multisamples, 0}) {
        RequestContext(samples);
        window->window_ =
            SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             static_cast<int>(size.x), static_cast<int>(size.y), flags);
        if (window->window_)
            window->context_ = SDL_GL_CreateContext(window->window_);
        if (window->context_)
            break;
        if (window->window_)
            SDL_DestroyWindow(window->window_);
        window->window_ = nullptr;
        if (samples == 0)
            break;
    }
    // A failed context also leaves `window_` null, so this one test covers both failures.
    if (!window->window_)
        return fail("cannot open a window with OpenGL ES 3.0");
    SDL_GL_MakeCurrent(window->window_, window->context_);
    SDL_GL_SetSwapInterval(0);  // the front end paces frames itself
    return window;
}

// The context goes before the window it was made for, and the video subsystem last.
SdlWindow::~SdlWindow() {
    if (context_)
        SDL_GL_DeleteContext(context_);
    if (window_)
        SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 SdlWindow::DrawableSize() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    // At least 1 each way, so callers may divide by the result.
    return Vec2(static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1)));
}

// The scale is drawable over window size, then y is flipped. In a 400x800 window with an 800x1600
// drawable, (100, 200) becomes (200, 1600 - 400) = (200, 1200).
Vec2 SdlWindow::ToScreenPixels(float x, float y) const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    const Vec2 drawable = DrawableSize();
    const Vec2 scale(drawable.x / static_cast<float>(std::max(width, 1)),
                     drawable.y / static_cast<float>(std::max(height, 1)));
    return Vec2(x * scale.x, drawable.y - y * scale.y);
}

void SdlWindow::ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    if (fullscreen_) {
        // Must be read before the switch, after which the window reports its fullscreen size.
        SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        // Not every window manager (nor a bare X server) gives the old size back by itself.
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    }
}

void SdlWindow::AllowScreenSaver(bool allow) {
    if (allow)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

unsigned long SdlWindow::NativeId() const {
    SDL_SysWMinfo info;
    // SDL reads the version field to learn which layout of the struct the caller was built with,
    // so it has to be filled in before the query.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window_, &info))
        return 0;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11)
        return static_cast<unsigned long>(info.info.x11.window);
#endif
    return 0;
}

std::string SdlWindow::RendererDescription() const {
    // glGetString returns null when no context is current, hence the "?" in its place.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(version ? version : "?") + " (" + (renderer ? renderer : "?") + ")";
}

}  // namespace Norix
