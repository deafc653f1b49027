// What a UI component implements to receive the pointer (finger or mouse) that went down on it.
#pragma once

#include <cstdint>

#include "engine/core/MathTypes.h"

namespace Norix {

// Chosen by the front end: one id per finger, one for the mouse. Unique while the pointer is down.
using PointerId = std::int64_t;

// Input routes a pointer that goes down on a UI element to the nearest active and enabled handler on that
// element or its parents, and keeps sending that pointer's moves and its release to the same handler.
// Positions are screen pixels, origin bottom-left, y up.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual void OnPointerDown(PointerId pointer, Vec2 position) = 0;
    virtual void OnPointerDrag(PointerId pointer, Vec2 position) = 0;
    // `inside`: the release happened over this same handler.
    virtual void OnPointerUp(PointerId pointer, Vec2 position, bool inside) = 0;
    // The pointer was taken away (focus lost, input reset): no click, no further events.
    virtual void OnPointerCancel(PointerId pointer) = 0;
};

}  // namespace Norix
