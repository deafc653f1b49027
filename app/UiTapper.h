// Presses UI elements as a finger does: the finger goes down on the element's centre, in screen pixels, and
// lifts there a frame later, through the engine's input queue, so the UI's own routing takes the press and
// the element clicks exactly as it would for a player. The autoplay bot's hand on the screens' buttons.
#pragma once

#include <cstdint>

#include "engine/core/MathTypes.h"
#include "engine/ui/PointerHandler.h"

namespace Norix {
class Engine;
class RectTransform;
}  // namespace Norix

namespace Tractor {

class UiTapper {
public:
    // A finger id of its own, far from those a front end hands out.
    static constexpr Norix::PointerId kPointer = 0x7A9000;

    explicit UiTapper(Norix::Engine& engine, Norix::PointerId pointer = kPointer)
        : engine(engine), pointer(pointer) {}

    // Puts the finger down on the centre of `target` (it lifts at a later Update). False, touching nothing,
    // while a tap is under way, or when the target is not active, its centre lies off the screen or something
    // else lies on top of it there.
    bool Tap(const Norix::RectTransform& target);
    // Call once per frame: lifts the finger when it went down in an earlier frame, completing the tap.
    void Update();
    bool IsTapping() const { return downFrame >= 0; }

private:
    // Whether a press at `point` reaches `target` (or something inside it) first.
    bool ReachesTarget(const Norix::RectTransform& target, Norix::Vec2 point) const;

    Norix::Engine& engine;
    Norix::PointerId pointer;
    Norix::Vec2 position{0.0f};
    std::int64_t downFrame = -1;
};

}  // namespace Tractor
