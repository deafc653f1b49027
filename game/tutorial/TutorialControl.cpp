// Any drag counts, whatever its direction; the keys and the bot drag the same stick.
#include "game/tutorial/TutorialControl.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/tutorial/MakeFromTemplate.h"

namespace Tractor::Tutorial {

// Shows a demonstration hand and ends the part on the first drag the joystick reports. Run puts up
// the hand, then subscribes; the drag callback leads through CheckJoystickFirstActivity to
// Complete. Without a joystick Run goes straight to Complete, so a listener must be connected
// before Run is called.
void TutorialControl::Run() {
    ShowHand();
    if (!joystick) {
        Norix::Log::Warning("TutorialControl has no joystick to watch; the lesson ends at once.", this);
        Complete();
        return;
    }
    connections.push_back(
        joystick->DragCallback.Connect([this](Norix::Vec2) { CheckJoystickFirstActivity(); }));
}

void TutorialControl::ShowHand() {
    if (!joystickHandlerTemplate) {
        Norix::Log::Warning("TutorialControl has no hand template; no hand is shown.", this);
        return;
    }
    Norix::Transform* parent = canvasParent ? &canvasParent->GetTransform() : nullptr;
    // A failed build leaves the handle null and the part without a hand, but the drag is still
    // waited for.
    joystickHandler = MakeFromTemplate<JoystickHandler>(*joystickHandlerTemplate, parent);
    if (joystickHandler)
        joystickHandler->StartAnimation();
}

void TutorialControl::InitIndicator(TutorialIndicator* /*given*/) {}

void TutorialControl::CheckJoystickFirstActivity() {
    Complete();
}

void TutorialControl::Complete() {
    // Taken down before the signal, since a listener may start the next part inside it.
    RemoveHand(joystickHandler);
    TutorialPartCompleteInvoke();
}

void TutorialControl::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "canvasParent", canvasParent);
    Norix::Field(visitor, "joystickHandlerTemplate", joystickHandlerTemplate);
    Norix::Field(visitor, "joystick", joystick);
}

}  // namespace Tractor::Tutorial
