// The page's touch, mouse and keyboard events as the engine's input: every finger is a pointer of its own
// (its touch identifier), the mouse's left button is one more, and the arrow keys and WASD are read by
// position. Touches on the canvas never scroll or zoom the page; a cancelled touch (the system took it) lets
// go of every pointer without a click, and so does the window losing focus. While the application is paused,
// input is held back and a lifted finger or mouse button only counts as a tap.
#pragma once

#include <emscripten/html5.h>

#include <string>

#include "engine/ui/Input.h"

namespace Norix {

class WebCanvas;

class WebInput {
public:
    // The mouse's pointer id; fingers get their non-negative touch identifiers.
    static constexpr PointerId kMousePointer = -1;

    // Listens on the canvas `selector` names (and on the window for keys, mouse moves and focus) for as long
    // as it lives. `input` and `canvas` must outlive it.
    WebInput(Input& input, const WebCanvas& canvas, std::string selector);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // While held, events are dropped (the application is paused); holding lets go of everything first.
    void SetHeld(bool held);
    // Whether a finger was lifted or the mouse's button let go while held, since the last call (a tap to
    // resume).
    bool TakeTap();

private:
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static EM_BOOL OnBlur(int type, const EmscriptenFocusEvent* event, void* self);
    // A point in the page's client coordinates, in screen pixels.
    Vec2 ToScreen(long clientX, long clientY) const;

    Input& input_;
    const WebCanvas& canvas_;
    std::string selector_;
    bool held_ = false;
    bool tapped_ = false;  // while held
    bool mouseDown_ = false;
};

}  // namespace Norix
