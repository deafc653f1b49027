// The arrow's taps and its inactive look.
#include "game/ui/repair/TabArrowButton.h"

#include "engine/core/FieldVisitor.h"

namespace Tractor::UI::Repair {

// Turns taps into tab steps: Start links the button to ClickCallback, and ChangeActive switches
// the button and its blackout in opposite directions.
void TabArrowButton::ChangeActive(bool isActive) {
    if (Norix::Button* tap = button.Get())
        tap->SetInteractable(isActive);
    if (Norix::SceneObject* blackout = inactiveBlackout.Get())
        blackout->SetActive(!isActive);
}

void TabArrowButton::Start() {
    // The step is read at the tap, not when connecting, so a later change of incrementIndex takes
    // effect.
    if (Norix::Button* tap = button.Get())
        clicks = tap->onClick.Connect([this] { ClickCallback.Invoke(incrementIndex); });
}

void TabArrowButton::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "button", button);
    Norix::Field(visitor, "inactiveBlackout", inactiveBlackout);
    Norix::Field(visitor, "incrementIndex", incrementIndex);
}

}  // namespace Tractor::UI::Repair
