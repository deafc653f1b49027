// The on-screen joystick: a 2D direction from a finger's (or the mouse's) drag, the arrow keys and WASD, or a
// programmatic driver, with drag events raised alike for all of them.
#pragma once

#include <cstdint>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"

namespace Norix {

class FieldVisitor;
class RectTransform;

class Joystick final : public Component, public PointerHandler {
public:
    // Fixed: the stick stays in place and takes presses on its own graphics. Floating: a press anywhere
    // outside other UI shows the stick there.
    enum class Mode : std::int32_t { Fixed = 0, Floating = 1 };

    // The pointer id of the programmatic driver's virtual finger.
    static constexpr PointerId kVirtualPointer = std::numeric_limits<PointerId>::min();

    Joystick() = default;

    // A drag began (a press, a first key, the driver's first direction).
    Event<> DragStartCallback;
    // The press and every move of the drag, with the new direction.
    Event<Vec2> DragCallback;
    // The drag ended: released, cancelled or the joystick hidden.
    Event<> ReleaseCallback;

    // x right, y up, length at most 1; zero at rest and inside the dead zone.
    Vec2 Direction() const { return direction_; }
    float Horizontal() const { return direction_.x; }
    float Vertical() const { return direction_.y; }
    // A finger, the keys or the driver holds it.
    bool IsHeld() const { return driver_ != Driver::None; }

    Mode GetMode() const { return mode_; }
    void SetMode(Mode mode);
    // How far the handle goes, in the joystick's local units (reference pixels); values below 1 count as 1.
    float HandleRange() const { return handleRange_; }
    void SetHandleRange(float range);
    // Deflections up to this fraction of the range give no direction; clamped to 0..1.
    float DeadZone() const { return deadZone_; }
    void SetDeadZone(float deadZone);
    // The stick's base (shown where a floating drag starts) and its knob, a child of the base.
    RectTransform* Background() const { return background_.Get(); }
    void SetBackground(RectTransform* background);
    RectTransform* Handle() const { return handle_.Get(); }
    void SetHandle(RectTransform* handle);

    // The programmatic driver: a virtual finger deflecting the stick by `direction` (x right, y up, clamped
    // like a finger's). The first call presses, later calls move; a repeated direction raises nothing, as a
    // finger that does not move. Ignored while a finger or the keys hold the stick.
    void SetDirection(Vec2 direction);
    // Lifts the virtual finger.
    void Release();

    // Input calls this each frame with the keys' direction; keys drive it while no pointer holds it.
    void ApplyKeys(Vec2 keyDirection);

    void OnPointerDown(PointerId pointer, Vec2 position) override;
    void OnPointerDrag(PointerId pointer, Vec2 position) override;
    void OnPointerUp(PointerId pointer, Vec2 position, bool inside) override;
    void OnPointerCancel(PointerId pointer) override;

    void VisitFields(FieldVisitor& visitor) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class Driver : std::uint8_t { None, Pointer, Keys };

    // Starts a drag from `origin` (screen pixels) and raises DragStartCallback.
    void Begin(Driver driver, PointerId pointer, Vec2 origin);
    // Sets the direction for a pointer at `position` and raises DragCallback.
    void DragTo(Vec2 position);
    void SetDirectionAndRaise(Vec2 direction);
    // Ends the drag, recentres, hides a floating stick and raises ReleaseCallback.
    void End();
    // Where a drag starts when it does not start under a finger: the base's centre, else the own rect's.
    Vec2 RestCenter() const;
    // Screen pixels per local unit.
    float PixelScale() const;
    // The direction for a raw deflection: zero inside the dead zone, at most length 1.
    Vec2 Shape(Vec2 deflection) const;
    void ShowBackgroundAt(Vec2 position);
    // At rest a floating stick hides its base and a fixed one shows it; the knob is centred.
    void ShowRestingLook();
    void PlaceHandle();

    Mode mode_ = Mode::Floating;
    float handleRange_ = 100.0f;
    float deadZone_ = 0.0f;
    Ref<RectTransform> background_;
    Ref<RectTransform> handle_;

    Driver driver_ = Driver::None;
    PointerId pointer_ = 0;
    Vec2 origin_{0.0f};        // screen pixels where the drag is measured from
    Vec2 lastPosition_{0.0f};  // screen pixels of the pointer's last position
    Vec2 direction_{0.0f};
};

}  // namespace Norix
