// The tap loop is one sequence of picture changes; its callbacks hold the image by a weak handle.
#include "game/tutorial/HandHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/tutorial/PictureCallback.h"

namespace Tractor::Tutorial {

// Loops a hand image between two pictures with one stored sequence, which StartAnimation builds
// from the two sprite names and StopAnimation kills. The rect transform is looked up on the
// image's own scene object at each call, not kept.
Norix::RectTransform* HandHandler::RectTransform() const {
    return hand ? hand->GetSceneObject().GetComponent<Norix::RectTransform>() : nullptr;
}

void HandHandler::StartAnimation() {
    clickSequence = Norix::Tweens::CreateSequence();
    // One round lasts 0.15 + 0.15 + 0.25 = 0.55 s. The resting picture is set last as well as
    // first, so a round that is jumped to its end finishes on it.
    clickSequence.AppendCallback(PictureCallback(hand, handDefaultSprite))
        .AppendInterval(kDefaultTime)
        .AppendCallback(PictureCallback(hand, handPressedSprite))
        .AppendInterval(kPressedTime)
        .AppendCallback(PictureCallback(hand, handDefaultSprite))
        .AppendInterval(kReleasedTime);
    clickSequence.SetLoops(-1, Norix::LoopType::Restart).SetLink(GetSceneObject());
}

void HandHandler::StopAnimation() {
    clickSequence.Kill(true);
}

void HandHandler::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "hand", hand);
    Norix::Field(visitor, "handDefaultSprite", handDefaultSprite);
    Norix::Field(visitor, "handPressedSprite", handPressedSprite);
}

}  // namespace Tractor::Tutorial
