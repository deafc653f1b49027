// A 3D arrow over a tutorial target that bobs there and back without end until its part removes it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace Tractor::Tutorial {

class TutorialArrow : public Norix::Component {
public:
    // Set in the template: the far end of the bobbing, relative to the start (world units), the seconds of
    // one way, and its ease.
    Norix::Vec3 hesitationOffset{0.0f, 0.6f, 0.0f};
    float hesitationDuration = 0.5f;
    Norix::Ease ease = Norix::Ease::InOutSine;
    // The running movement.
    Norix::Tween currentTweener;

    // Bobs from the current world position to that plus `hesitationOffset` and back, without end.
    void StartHesitation();
    // Stops the bobbing where it stands.
    void StopHesitation();
    // Stops the bobbing and destroys the arrow's scene object: how a part takes its arrow down.
    void Remove();

    // Fields in order: "hesitationOffset", "hesitationDuration", "ease".
    void VisitFields(Norix::FieldVisitor& visitor) override;

private:
    // The bobbing's per-update check: once the arrow is gone, the tween ends. It holds no pointer to the
    // arrow, which may already be freed.
    static void CheckForNull(const Norix::Ref<Norix::Transform>& target, Norix::Tween tween);
};

}  // namespace Tractor::Tutorial
