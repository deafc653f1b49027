// Client coordinates (not the target's) are used throughout, since mouse moves are heard on the window so a
// drag that leaves the canvas still ends. Handled touches are consumed, which also stops the browser from
// making up mouse events from them.
#include "engine/platform/web/WebInput.h"

#include "engine/platform/web/WebCanvas.h"
#include "engine/platform/web/WebKeys.h"

namespace Norix {

namespace {

// Each listener is registered with the WebInput itself as user data, and the static handlers cast
// it back, convert positions with ToScreen and queue the change on the engine's Input. While held_
// is set, touch and mouse events only feed tapped_, which TakeTap hands over once, and keys are
// ignored. mouseDown_ joins a press on the canvas to the moves and release heard on the window.
const char* const kWindow = EMSCRIPTEN_EVENT_TARGET_WINDOW;

}  // namespace

WebInput::WebInput(Input& input, const WebCanvas& canvas, std::string selector)
    : input_(input), canvas_(canvas), selector_(std::move(selector)) {
    // Read from the member, since the parameter has already been moved from.
    const char* target = selector_.c_str();
    emscripten_set_touchstart_callback(target, this, EM_FALSE, &WebInput::OnTouch);
    emscripten_set_touchmove_callback(target, this, EM_FALSE, &WebInput::OnTouch);
    emscripten_set_touchend_callback(target, this, EM_FALSE, &WebInput::OnTouch);
    emscripten_set_touchcancel_callback(target, this, EM_FALSE, &WebInput::OnTouch);
    emscripten_set_mousedown_callback(target, this, EM_FALSE, &WebInput::OnMouse);
    emscripten_set_mousemove_callback(kWindow, this, EM_FALSE, &WebInput::OnMouse);
    emscripten_set_mouseup_callback(kWindow, this, EM_FALSE, &WebInput::OnMouse);
    emscripten_set_keydown_callback(kWindow, this, EM_FALSE, &WebInput::OnKey);
    emscripten_set_keyup_callback(kWindow, this, EM_FALSE, &WebInput::OnKey);
    emscripten_set_blur_callback(kWindow, this, EM_FALSE, &WebInput::OnBlur);
}

// A null callback removes the listener. Every registration in the constructor needs its match
// here, on the same target, or the browser would call in with a pointer to a destroyed object.
WebInput::~WebInput() {
    const char* target = selector_.c_str();
    emscripten_set_touchstart_callback(target, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchmove_callback(target, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchend_callback(target, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchcancel_callback(target, nullptr, EM_FALSE, nullptr);
    emscripten_set_mousedown_callback(target, nullptr, EM_FALSE, nullptr);
    emscripten_set_mousemove_callback(kWindow, nullptr, EM_FALSE, nullptr);
    emscripten_set_mouseup_callback(kWindow, nullptr, EM_FALSE, nullptr);
    emscripten_set_keydown_callback(kWindow, nullptr, EM_FALSE, nullptr);
    emscripten_set_keyup_callback(kWindow, nullptr, EM_FALSE, nullptr);
    emscripten_set_blur_callback(kWindow, nullptr, EM_FALSE, nullptr);
}

void WebInput::SetHeld(bool held) {
    // Only the change to held releases, so holding twice queues one release.
    if (held && !held_)
        input_.QueueReleaseAll();
    held_ = held;
    // Cleared in both directions, so a tap left from one pause cannot end the next.
    tapped_ = false;
    // A button kept down across the change sends no moves or release until it is pressed again.
    mouseDown_ = false;
}

bool WebInput::TakeTap() {
    const bool tapped = tapped_;
    tapped_ = false;
    return tapped;
}

Vec2 WebInput::ToScreen(long clientX, long clientY) const {
    // The canvas origin comes off first: with the canvas at (10, 20), a touch at (110, 70) is
    // (100, 50) within it, which the viewport then scales.
    const Vec2 css = Vec2(static_cast<float>(clientX), static_cast<float>(clientY)) - canvas_.Origin();
    return canvas_.Viewport().ToScreenPixels(css);
}

EM_BOOL WebInput::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto& web = *static_cast<WebInput*>(self);
    if (web.held_) {
        // Or-ing keeps an earlier tap until TakeTap reads it. A cancelled touch does not count as
        // one.
        web.tapped_ = web.tapped_ || type == EMSCRIPTEN_EVENT_TOUCHEND;
        return EM_TRUE;
    }
    if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
        web.input_.QueueReleaseAll();
        return EM_TRUE;
    }
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The event also lists fingers that did not change; without this check, lifting one finger
        // would queue a release for those still down.
        if (!touch.isChanged)
            continue;
        const PointerId pointer = touch.identifier;
        const Vec2 at = web.ToScreen(touch.clientX, touch.clientY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART)
            web.input_.QueuePointerDown(pointer, at);
        else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE)
            web.input_.QueuePointerMove(pointer, at);
        else
            web.input_.QueuePointerUp(pointer, at);
    }
    return EM_TRUE;
}

EM_BOOL WebInput::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto& web = *static_cast<WebInput*>(self);
    if (web.held_) {
        // The type is tested as well because button is also 0 on plain moves.
        web.tapped_ = web.tapped_ || (type == EMSCRIPTEN_EVENT_MOUSEUP && event->button == 0);
        return EM_FALSE;
    }
    const Vec2 at = web.ToScreen(event->clientX, event->clientY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        if (event->button != 0)
            return EM_FALSE;
        web.mouseDown_ = true;
        web.input_.QueuePointerDown(kMousePointer, at);
        return EM_TRUE;
    }
    // Drops hovering, and releases of presses that began off the canvas.
    if (!web.mouseDown_)
        return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        web.input_.QueuePointerMove(kMousePointer, at);
    } else if (event->button == 0) {
        // Reached only for the left button; letting go of another one leaves the drag running.
        web.mouseDown_ = false;
        web.input_.QueuePointerUp(kMousePointer, at);
    }
    return EM_FALSE;
}

EM_BOOL WebInput::OnKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
    auto& web = *static_cast<WebInput*>(self);
    const Key key = WebKeys::FromCode(event->code);
    // Keys the engine does not use keep their browser behaviour, and while held so do all the
    // others.
    if (key == Key::Unknown || web.held_)
        return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
        web.input_.QueueKeyDown(key);
    } else {
        web.input_.QueueKeyUp(key);
    }
    // Arrow keys would scroll the page; Escape is left to the browser (it leaves full screen).
    return key == Key::Escape ? EM_FALSE : EM_TRUE;
}

EM_BOOL WebInput::OnBlur(int /*type*/, const EmscriptenFocusEvent* /*event*/, void* self) {
    auto& web = *static_cast<WebInput*>(self);
    // The button may come up where the window cannot hear it, so the drag ends here, even while
    // held.
    web.mouseDown_ = false;
    web.input_.QueueReleaseAll();
    return EM_FALSE;
}

}  // namespace Norix
