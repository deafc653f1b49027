// The arrow's bobbing tween and its removal.
#include "game/tutorial/TutorialArrow.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace Tractor::Tutorial {

void TutorialArrow::StartHesitation() {
    Norix::Transform& transform = GetTransform();
    currentTweener =
        Norix::Tweens::Move(transform, transform.Position() + hesitationOffset, hesitationDuration)
            .SetEase(ease)
            .SetLoops(-1, Norix::LoopType::Yoyo);
    // Hooked up after the assignment, so the captured copy is the running tween and the check
    // needs nothing from this object.
    currentTweener.OnUpdate([target = Norix::Ref<Norix::Transform>(&transform), tween = currentTweener] {
        CheckForNull(target, tween);
    });
}

void TutorialArrow::StopHesitation() {
    currentTweener.Kill(false);
}

void TutorialArrow::Remove() {
    // Stopped first, so the tween no longer moves a transform that is being destroyed.
    StopHesitation();
    Norix::Destroy(&GetSceneObject());
}

void TutorialArrow::CheckForNull(const Norix::Ref<Norix::Transform>& target, Norix::Tween tween) {
    if (!target)
        tween.Kill(false);
}

void TutorialArrow::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "hesitationOffset", hesitationOffset);
    Norix::Field(visitor, "hesitationDuration", hesitationDuration);
    Norix::Field(visitor, "ease", ease);
}

}  // namespace Tractor::Tutorial
