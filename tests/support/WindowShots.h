// A real window (SDL, OpenGL ES through Mesa) on a test's engine, on a virtual X server the test binary
// shares, and the pictures of its frames: taken a few frames after the UI changed, written as PNGs to the
// folder $NORIX_SCREENSHOTS names (when set) to look at, and read by colour at points of a UI element's rect.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/platform/sdl/DesktopFrontEnd.h"
#include "engine/render/Texture.h"

namespace NorixTest {

class WindowShots {
public:
    // Opens a `width` x `height` window on `engine`; false, with the reason in `why`, when there is no X
    // server or no window can be opened (tests then skip).
    bool Open(Norix::Engine& engine, int width, int height, std::string& why);
    void Close() { frontEnd_.reset(); }

    Norix::DesktopFrontEnd& FrontEnd() { return *frontEnd_; }
    const Norix::Texture& Picture() const { return picture_; }

    // Runs `frames` frames and keeps the picture of the last; written as `name`.png when asked for.
    void Capture(const std::string& name, int frames = 4);
    // The picture's colour at a point of `component`'s rect, given as fractions of its width and height.
    Norix::Color At(const Norix::Component& component, float fx, float fy) const;

private:
    std::unique_ptr<Norix::DesktopFrontEnd> frontEnd_;
    Norix::Texture picture_;
};

}  // namespace NorixTest
