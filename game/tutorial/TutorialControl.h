// The driving lesson: a hand shows how to drag the on-screen joystick until the player first drags it.
#pragma once

#include "engine/scene/Template.h"
#include "game/tutorial/JoystickHandler.h"
#include "game/tutorial/TutorialPartBase.h"

namespace Norix {
class Joystick;
class RectTransform;
}  // namespace Norix

namespace Tractor::Tutorial {

class TutorialControl : public TutorialPartBase {
public:
    // Set in the level data: where the hand is shown, its template (carrying a JoystickHandler) and the
    // level's joystick.
    Norix::Ref<Norix::RectTransform> canvasParent;
    Norix::Ref<Norix::Template> joystickHandlerTemplate;
    Norix::Ref<Norix::Joystick> joystick;
    // The hand shown while the part runs.
    Norix::Ref<JoystickHandler> joystickHandler;

    // Shows the animated hand and waits for the joystick's first drag.
    void Run() override;
    // This part has no direction to show.
    void InitIndicator(TutorialIndicator* given) override;

    // Fields in order: "canvasParent", "joystickHandlerTemplate", "joystick".
    void VisitFields(Norix::FieldVisitor& visitor) override;

protected:
    // Removes the hand and raises TutorialPartComplete.
    void Complete() override;

private:
    void ShowHand();
    void CheckJoystickFirstActivity();
};

}  // namespace Tractor::Tutorial
