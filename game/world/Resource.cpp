// The trunk's acceptance event and its one running movement tween.
#include "game/world/Resource.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"

namespace Tractor {

// Looks up the trunk's transform on first use, passes its acceptance on to listeners, and lets one
// movement tween at a time drive it, with a flag that follows that tween.
Norix::Transform& Resource::CacheTransform() {
    if (!cacheTransform)
        cacheTransform = &GetTransform();
    return *cacheTransform;
}

void Resource::InvokeAcceptedCallback() {
    AcceptingCallback.Invoke(*this);
}

void Resource::ReplaceMovementSequence(const Norix::Tween& target) {
    // The old tween must be killed before its handle is overwritten, or two tweens could move the
    // trunk at once.
    movementSequence.Kill(false);
    movementSequence = target;
    if (!target.IsActive()) {
        hasMovementSequence = false;
        return;
    }
    hasMovementSequence = true;
    // The callback holds a Ref and tests it, because the trunk may be destroyed before the tween
    // completes.
    movementSequence.OnComplete([self = Norix::Ref<Resource>(this)] {
        if (self)
            self->hasMovementSequence = false;
    });
}

void Resource::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "cost", cost);
    Norix::Field(visitor, "mainCollider", mainCollider);
    Norix::Field(visitor, "type", type);
}

}  // namespace Tractor
