// A clickable UI element: raises onClick when a pointer pressed on it is released over it, while
// interactable; tints its target graphic for the normal, pressed and disabled looks.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"

namespace Norix {

class FieldVisitor;
class Graphic;

class Button final : public Component, public PointerHandler {
public:
    Button() = default;

    // Raised on every click.
    Event<> onClick;

    // A button that is not interactable still takes the pointer but never clicks.
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // The graphic that shows the press; defaults to the first graphic on the button's own object.
    Graphic* TargetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* graphic);

    Color NormalColor() const { return normalColor_; }
    void SetNormalColor(const Color& color);
    Color PressedColor() const { return pressedColor_; }
    void SetPressedColor(const Color& color);
    Color DisabledColor() const { return disabledColor_; }
    void SetDisabledColor(const Color& color);

    // A pointer that went down on it is still held.
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(PointerId pointer, Vec2 position) override;
    void OnPointerDrag(PointerId pointer, Vec2 position) override;
    void OnPointerUp(PointerId pointer, Vec2 position, bool inside) override;
    void OnPointerCancel(PointerId pointer) override;

    void VisitFields(FieldVisitor& visitor) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyTint();

    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    Color normalColor_{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor_{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor_{0.78f, 0.78f, 0.78f, 0.5f};
    bool pressed_ = false;
    PointerId pressedBy_ = 0;
};

}  // namespace Norix
