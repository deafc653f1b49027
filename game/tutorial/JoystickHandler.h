// The drive lesson's hand: it fades in, presses, drags the stick left, up, right and down, lets go, fades
// out, returns to its start unseen and begins again, until its part stops it.
#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"
#include "game/tutorial/ControllingAnimationConfig.h"

namespace Norix {
class Image;
class RectTransform;
}  // namespace Norix

namespace Tractor::Tutorial {

class JoystickHandler : public Norix::Component {
public:
    // Set in the template: the timings, the rect that moves and the hand's image (which starts transparent,
    // showing the resting picture).
    Norix::Ref<ControllingAnimationConfig> config;
    Norix::Ref<Norix::RectTransform> handlerTransform;
    Norix::Ref<Norix::Image> handImage;
    Norix::Sequence animationSequence;

    // Starts the endless lesson from where the hand stands now.
    void StartAnimation();
    // Ends the lesson (the current round jumps to its end: the hand invisible at its start).
    void StopAnimation();

    // Fields in order: "config", "handlerTransform", "handImage".
    void VisitFields(Norix::FieldVisitor& visitor) override;

private:
    void PlayAnimation();
};

}  // namespace Tractor::Tutorial
