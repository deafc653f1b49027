// The joystick's drags: one driver at a time (a pointer, the keys or the virtual finger), one set of events.
#include "engine/ui/Joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CheckedEnumField.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Norix {

// Turns pointer positions, key directions and a programmatic direction into one shaped direction
// and one sequence of events. `driver_` records who holds the stick; while it is set, other
// sources are ignored until `End` clears it. Each drag runs through `Begin`, any number of
// `SetDirectionAndRaise` calls and `End`. Pointers arrive there by way of `DragTo`, which measures
// from `origin_` in screen pixels, while keys supply a direction directly. Changing the mode ends
// a running drag first, so its listeners still get their release.
void Joystick::SetMode(Mode mode) {
    if (IsHeld())
        End();
    mode_ = mode;
    if (IsActiveAndEnabled())
        ShowRestingLook();
}

void Joystick::SetHandleRange(float range) {
    // Written so that NaN fails the comparison and becomes 1. The range is a divisor in `DragTo`
    // and must stay above zero.
    handleRange_ = range >= 1.0f ? range : 1.0f;
}

void Joystick::SetDeadZone(float deadZone) {
    // NaN is caught first because `std::clamp` would let it through.
    deadZone_ = std::isnan(deadZone) ? 0.0f : std::clamp(deadZone, 0.0f, 1.0f);
}

void Joystick::SetBackground(RectTransform* background) {
    background_ = background;
    if (IsActiveAndEnabled() && !IsHeld())
        ShowRestingLook();
}

void Joystick::SetHandle(RectTransform* handle) {
    handle_ = handle;
    PlaceHandle();
}

void Joystick::SetDirection(Vec2 direction) {
    if (!IsActiveAndEnabled())
        return;
    if (driver_ == Driver::None)
        OnPointerDown(kVirtualPointer, RestCenter());
    // True when a finger or the keys hold the stick, or when a callback of the press above has
    // already ended the drag.
    if (driver_ != Driver::Pointer || pointer_ != kVirtualPointer)
        return;
    // The inverse of `DragTo`: with range 100 and scale 2, direction (0.5, 0) puts the target 100
    // pixels right of the origin, and dividing by 200 gives 0.5 back.
    const Vec2 target = origin_ + direction * (handleRange_ * PixelScale());
    if (target != lastPosition_)
        OnPointerDrag(kVirtualPointer, target);
}

void Joystick::Release() {
    if (driver_ == Driver::Pointer && pointer_ == kVirtualPointer)
        OnPointerUp(kVirtualPointer, lastPosition_, true);
}

// A pointer outranks the keys, but doesn't take over a drag they already hold. Steady keys raise
// `DragCallback` once, as later frames bring an equal direction.
void Joystick::ApplyKeys(Vec2 keyDirection) {
    if (driver_ == Driver::Pointer || !IsActiveAndEnabled())
        return;
    if (keyDirection == Vec2(0.0f)) {
        if (driver_ == Driver::Keys)
            End();
        return;
    }
    const Vec2 direction = Shape(keyDirection);
    if (driver_ == Driver::None) {
        Begin(Driver::Keys, 0, RestCenter());
        SetDirectionAndRaise(direction);
    } else if (direction != direction_) {
        SetDirectionAndRaise(direction);
    }
}

void Joystick::OnPointerDown(PointerId pointer, Vec2 position) {
    if (driver_ != Driver::None || !IsActiveAndEnabled())
        return;
    const bool floating = mode_ == Mode::Floating;
    // A fixed stick measures from its centre, so an off-centre press deflects it at once: 50
    // pixels right at range 100 and scale 1 gives (0.5, 0). A floating one starts at zero under
    // the finger.
    Begin(Driver::Pointer, pointer, floating ? position : RestCenter());
    if (floating)
        ShowBackgroundAt(position);
    DragTo(position);
}

void Joystick::OnPointerDrag(PointerId pointer, Vec2 position) {
    if (driver_ == Driver::Pointer && pointer == pointer_)
        DragTo(position);
}

void Joystick::OnPointerUp(PointerId pointer, Vec2 /*position*/, bool /*inside*/) {
    if (driver_ == Driver::Pointer && pointer == pointer_)
        End();
}

void Joystick::OnPointerCancel(PointerId pointer) {
    if (driver_ == Driver::Pointer && pointer == pointer_)
        End();
}

void Joystick::Begin(Driver driver, PointerId pointer, Vec2 origin) {
    driver_ = driver;
    pointer_ = pointer;
    origin_ = origin;
    lastPosition_ = origin;
    // Raised after the state is set, so listeners already find the stick held.
    DragStartCallback.Invoke();
}

void Joystick::DragTo(Vec2 position) {
    lastPosition_ = position;
    SetDirectionAndRaise(Shape((position - origin_) / (handleRange_ * PixelScale())));
}

void Joystick::SetDirectionAndRaise(Vec2 direction) {
    // Direction and knob are updated before the event, so listeners that read the stick get the
    // new values.
    direction_ = direction;
    PlaceHandle();
    DragCallback.Invoke(direction);
}

// State is reset before `ReleaseCallback`, so listeners see a stick at rest and may start a new
// drag.
void Joystick::End() {
    driver_ = Driver::None;
    direction_ = Vec2(0.0f);
    ShowRestingLook();
    ReleaseCallback.Invoke();
}

// Lengths beyond the dead zone are not rescaled: with a dead zone of 0.2, length 0.2 gives zero
// and 0.25 stays 0.25. Longer pulls keep their direction, (3, 4) becoming (0.6, 0.8).
Vec2 Joystick::Shape(Vec2 deflection) const {
    const float length = glm::length(deflection);
    if (!(length > deadZone_))
        return Vec2(0.0f);  // also NaN
    return length > 1.0f ? deflection / length : deflection;
}

Vec2 Joystick::RestCenter() const {
    if (RectTransform* background = background_.Get()) {
        // A floating base hidden since it was made has never been laid out: where it rests comes from the
        // layout, not from wherever its transform was made.
        background->ApplyLayout();
        return background->WorldCenter();
    }
    if (const RectTransform* own = GetSceneObject().GetComponent<RectTransform>())
        return own->WorldCenter();
    const Vec3 position = GetTransform().Position();
    return {position.x, position.y};
}

float Joystick::PixelScale() const {
    // A mirrored parent can make the scale negative, and a zero scale would make `DragTo` divide
    // by zero.
    const float scale = std::abs(GetTransform().LossyScale().x);
    return scale > 0.0f ? scale : 1.0f;
}

void Joystick::ShowBackgroundAt(Vec2 position) {
    RectTransform* background = background_.Get();
    if (!background)
        return;
    background->GetSceneObject().SetActive(true);
    background->ApplyLayout();
    // Moves by the difference of centres: a base centred at (100, 100) and pressed at (300, 200)
    // shifts by (200, 100).
    const Vec2 offset = position - background->WorldCenter();  // centre the base, whatever its pivot
    Transform& transform = background->GetTransform();
    transform.SetPosition(transform.Position() + Vec3(offset.x, offset.y, 0.0f));
    background->ApplyLayout();
}

void Joystick::ShowRestingLook() {
    if (RectTransform* background = background_.Get()) {
        background->GetSceneObject().SetActive(mode_ == Mode::Fixed);
    }
    PlaceHandle();
}

void Joystick::PlaceHandle() {
    // Local units, so no pixel scale: (0.6, 0.8) at range 100 places the knob at (60, 80).
    if (RectTransform* handle = handle_.Get())
        handle->SetAnchoredPosition(direction_ * handleRange_);
}

void Joystick::VisitFields(FieldVisitor& visitor) {
    CheckedEnumField(visitor, "mode", mode_, Mode::Floating);
    Field(visitor, "handleRange", handleRange_);
    Field(visitor, "deadZone", deadZone_);
    Field(visitor, "background", background_);
    Field(visitor, "handle", handle_);
    // Reading writes the members directly, so the setters are run afterwards to bring loaded
    // values into range.
    if (visitor.IsReading()) {
        SetHandleRange(handleRange_);
        SetDeadZone(deadZone_);
    }
}

void Joystick::OnEnable() {
    Engine& engine = GetSceneObject().GetEngine();
    engine.GetSubsystem<Input>();  // keys reach the stick only through the input stage
    engine.GetSubsystem<UiSystem>().AddJoystick(*this);
    ShowRestingLook();
}

void Joystick::OnDisable() {
    // Ends the drag while still registered, so listeners get their release even when the stick is
    // hidden mid-drag.
    if (IsHeld())
        End();
    if (UiSystem* ui = GetSceneObject().GetEngine().FindSubsystem<UiSystem>())
        ui->RemoveJoystick(*this);
}

}  // namespace Norix
