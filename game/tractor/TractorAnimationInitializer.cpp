// Subscribing the entering animator to the tractor's hub, at once or once the tractor is initialised.
#include "game/tractor/TractorAnimationInitializer.h"

#include "engine/core/SceneObject.h"
#include "game/tractor/Tractor.h"
#include "game/tractor/TractorAnimatorParameters.h"
#include "game/tractor/TractorStateMachine.h"

namespace Tractor {

// Entering the state stores the animator and its tractor, then connects three handlers to the
// tractor's hub that turn movement and vehicle events into animation parameters. If the hub does
// not exist yet, the entry is counted and a single listener on InitedCallback subscribes later.
// The handlers write to the animator that entered last, because the hook keeps one reference to
// it.
void TractorAnimationInitializer::OnStateEnter(Norix::Animator& entering,
                                               const Norix::AnimatorStateInfo& /*info*/, int /*layerIndex*/) {
    animator = &entering;
    Tractor* tractor = entering.GetSceneObject().GetComponent<Tractor>();
    if (!tractor)
        return;
    current = tractor;
    if (tractor->stateMachine) {
        Subscribe(tractor->stateMachine);
    } else {
        SubscribeWhenInited();
    }
}

void TractorAnimationInitializer::SubscribeWhenInited() {
    ++pendingEntries;
    // One listener serves all waiting entries. A second early entry only raises the count, so two
    // of them end in two Subscribe calls and six connections.
    if (inited.Connected())
        return;
    // The lambda holds a Ref and resolves both the hook and the tractor when the event comes, so
    // it does nothing if either is gone.
    const Norix::Ref<TractorAnimationInitializer> self(this);
    inited = current->InitedCallback.Connect([self] {
        TractorAnimationInitializer* hook = self.Get();
        Tractor* tractor = hook ? hook->current.Get() : nullptr;
        if (!tractor)
            return;
        // Disconnecting makes Connected() false again and keeps a later raise from subscribing the
        // same entries twice.
        hook->inited.Disconnect();
        for (; hook->pendingEntries > 0; --hook->pendingEntries)
            hook->Subscribe(tractor->stateMachine);
    });
}

void TractorAnimationInitializer::Subscribe(const std::shared_ptr<TractorStateMachine>& target) {
    // The deferred path reads the hub again at the time of the event; a null one adds no
    // connections.
    if (!target)
        return;
    hubConnections.push_back(
        target->StartMovementCallback.Connect(this, &TractorAnimationInitializer::StartMovement));
    hubConnections.push_back(
        target->StopMovementCallback.Connect(this, &TractorAnimationInitializer::StopMovement));
    hubConnections.push_back(
        target->VehicleUpgradedCallback.Connect(this, &TractorAnimationInitializer::SetWheelsMode));
}

void TractorAnimationInitializer::StartMovement() {
    TractorAnimatorParameters::SetMoving(animator.Get(), true);
}

void TractorAnimationInitializer::StopMovement() {
    TractorAnimatorParameters::SetMoving(animator.Get(), false);
}

void TractorAnimationInitializer::SetWheelsMode(VehicleType vehicleType) {
    TractorAnimatorParameters::SetWheelsMode(animator.Get(), vehicleType);
}

}  // namespace Tractor
