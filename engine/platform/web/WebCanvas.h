// The page's canvas with its WebGL 2 context (the GLES 3.0 renderer's subset): the drawing buffer kept at the
// canvas's layout size times the device's pixel ratio, and the safe-area insets the page reports.
#pragma once

#include <emscripten/html5_webgl.h>

#include <memory>
#include <string>

#include "engine/platform/web/WebViewport.h"

namespace Norix {

class WebCanvas {
public:
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Makes a WebGL 2 context (with depth and stencil buffers) on the canvas `selector` names ("#canvas")
    // current. Null, with `error` set,
    // when there is no such canvas or the browser offers no WebGL 2.
    static std::unique_ptr<WebCanvas> Open(const std::string& selector, bool antialias, std::string* error);

    // Sizes the drawing buffer to the canvas as the page lays it out now, and reads the insets again.
    void Fit();
    const WebViewport& Viewport() const { return viewport_; }
    // The canvas's top-left corner in the page's client coordinates (CSS pixels), as of the last Fit.
    Vec2 Origin() const { return origin_; }
    // The page's safe-area insets (CSS env(safe-area-inset-*)), as of the last Fit.
    const PageInsets& Insets() const { return insets_; }

    // Waits until the GPU has drawn everything sent so far (for timing frames).
    void Finish() const;
    // The context's version and renderer ("WebGL 2.0 (OpenGL ES 3.0 Chromium) (ANGLE ...)").
    std::string RendererDescription() const;

private:
    WebCanvas(std::string selector, EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context);

    std::string selector_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_;
    WebViewport viewport_{Vec2(1.0f), 1.0};
    Vec2 origin_{0.0f};
    PageInsets insets_;
};

}  // namespace Norix
