// The insets come from an element the page styles with env(safe-area-inset-*) paddings ("#safe-area"); a page
// without it has none.
#include "engine/platform/web/WebCanvas.h"

#include <GLES3/gl3.h>
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

namespace Norix {

namespace {

// Writes the canvas's client rectangle (left, top) and the four insets (top, right, bottom, left) into `out`.
EM_JS(void, norix_canvas_layout, (const char* selector, float* out), {
    var canvas = document.querySelector(UTF8ToString(selector));
    var rect = canvas ? canvas.getBoundingClientRect() : {left : 0, top : 0};
    var safe = document.getElementById("safe-area");
    var style = safe ? getComputedStyle(safe) : null;
    var inset = function(side) { return style ? parseFloat(style["padding" + side]) || 0 : 0; };
    var values = [ rect.left, rect.top, inset("Top"), inset("Right"), inset("Bottom"), inset("Left") ];
    for (var i = 0; i < values.length; ++i)
        HEAPF32[(out >> 2) + i] = values[i];
});

}  // namespace

WebCanvas::WebCanvas(std::string selector, EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context)
    : selector_(std::move(selector)), context_(context) {}

WebCanvas::~WebCanvas() {
    emscripten_webgl_destroy_context(context_);
}

std::unique_ptr<WebCanvas> WebCanvas::Open(const std::string& selector, bool antialias, std::string* error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_TRUE;  // projected shadows darken each pixel once
    attributes.antialias = antialias ? EM_TRUE : EM_FALSE;
    attributes.enableExtensionsByDefault = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(selector.c_str(), &attributes);
    if (context <= 0) {
        if (error)
            *error = "this browser offers no WebGL 2 on \"" + selector + "\"";
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);
    auto canvas = std::unique_ptr<WebCanvas>(new WebCanvas(selector, context));
    canvas->Fit();
    return canvas;
}

void WebCanvas::Fit() {
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(selector_.c_str(), &cssWidth, &cssHeight);
    float layout[6] = {};
    norix_canvas_layout(selector_.c_str(), layout);
    origin_ = Vec2(layout[0], layout[1]);
    insets_ = PageInsets{layout[2], layout[3], layout[4], layout[5]};
    viewport_ = WebViewport(Vec2(static_cast<float>(cssWidth), static_cast<float>(cssHeight)),
                            emscripten_get_device_pixel_ratio());
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(selector_.c_str(), &width, &height);
    // Setting the size clears the drawing buffer, so it is set only when it changes.
    if (viewport_.BufferWidth() != width || viewport_.BufferHeight() != height)
        emscripten_set_canvas_element_size(selector_.c_str(), viewport_.BufferWidth(), viewport_.BufferHeight());
}

void WebCanvas::Finish() const {
    // WebGL's glFinish returns before the GPU process has drawn; a pixel read back cannot.
    unsigned char pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
}

std::string WebCanvas::RendererDescription() const {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(version ? version : "?") + " (" + (renderer ? renderer : "?") + ")";
}

}  // namespace Norix
