// Press, release and click of a button, and the tint that shows its state.
#include "engine/ui/Button.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace Norix {

// Keeps a single press, identified by the pointer that started it, and turns it into a click when
// that same pointer is released inside. Down sets the pressed flag; up, cancel, disabling and loss
// of interactability clear it. Each change of state or colour is stored first and then passed
// through ApplyTint, which derives the graphic's tint from the current fields.
void Button::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable)
        pressed_ = false;
    ApplyTint();
}

void Button::SetTargetGraphic(Graphic* graphic) {
    // The graphic being let go gets back the default tint, or it would keep this button's last
    // state colour.
    if (Graphic* previous = targetGraphic_.Get(); previous && previous != graphic)
        previous->SetTint({});
    targetGraphic_ = graphic;
    ApplyTint();
}

void Button::SetNormalColor(const Color& color) {
    normalColor_ = color;
    ApplyTint();
}

void Button::SetPressedColor(const Color& color) {
    pressedColor_ = color;
    ApplyTint();
}

void Button::SetDisabledColor(const Color& color) {
    disabledColor_ = color;
    ApplyTint();
}

void Button::OnPointerDown(PointerId pointer, Vec2 /*position*/) {
    // A second finger is ignored while the first holds, and its release later fails the pointer
    // check in OnPointerUp.
    if (pressed_ || !interactable_)
        return;
    pressed_ = true;
    pressedBy_ = pointer;
    ApplyTint();
}

void Button::OnPointerDrag(PointerId /*pointer*/, Vec2 /*position*/) {}

void Button::OnPointerUp(PointerId pointer, Vec2 /*position*/, bool inside) {
    if (!pressed_ || pointer != pressedBy_)
        return;
    // Cleared before the callbacks run, so a click handler already sees IsPressed() as false.
    pressed_ = false;
    ApplyTint();
    if (!inside || !interactable_)
        return;
    // The system-wide callback runs before the button's own listeners.
    GetSceneObject().GetEngine().GetSubsystem<UiSystem>().ButtonClickedCallback.Invoke(*this);
    onClick.Invoke();
}

void Button::OnPointerCancel(PointerId pointer) {
    if (!pressed_ || pointer != pressedBy_)
        return;
    pressed_ = false;
    ApplyTint();
}

void Button::ApplyTint() {
    Graphic* graphic = targetGraphic_.Get();
    if (!graphic)
        return;
    if (!interactable_) {
        graphic->SetTint(disabledColor_);
    } else {
        graphic->SetTint(pressed_ ? pressedColor_ : normalColor_);
    }
}

void Button::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "interactable", interactable_);
    Field(visitor, "targetGraphic", targetGraphic_);
    Field(visitor, "normalColor", normalColor_);
    Field(visitor, "pressedColor", pressedColor_);
    Field(visitor, "disabledColor", disabledColor_);
}

void Button::OnEnable() {
    if (!targetGraphic_.IsSet())
        targetGraphic_ = GetSceneObject().GetComponent<Graphic>();
    ApplyTint();
}

void Button::OnDisable() {
    // A release that arrives after this finds no press and cannot click.
    pressed_ = false;
    ApplyTint();
}

}  // namespace Norix
