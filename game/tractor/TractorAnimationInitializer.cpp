// Subscribing the entering animator to the tractor's hub, at once or once the tractor is initialised.
#include "game/tractor/TractorAnimationInitializer.h"

#include "engine/core/SceneObject.h"
#include "game/tractor/Tractor.h"
#include "game/tractor/TractorAnimatorParameters.h"
#include "game/tractor/TractorStateMachine.h"

namespace Tractor {

TractorAnimationInitializer::~TractorAnimationInitializer() {
    if (Tractor* tractor = current.Get(); tractor && initedToken != 0)
        tractor->InitedCallback.Remove(initedToken);
    if (std::shared_ptr<TractorStateMachine> listened = hub.lock()) {
        for (std::size_t i = 0; i < subscriptions; ++i) {
            listened->StartMovementCallback.Remove(this, &TractorAnimationInitializer::StartMovement);
            listened->StopMovementCallback.Remove(this, &TractorAnimationInitializer::StopMovement);
            listened->VehicleUpgradedCallback.Remove(this, &TractorAnimationInitializer::SetWheelsMode);
        }
    }
}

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
    if (initedToken != 0)
        return;
    const Norix::Ref<TractorAnimationInitializer> self(this);
    initedToken = current->InitedCallback.Add([self] {
        TractorAnimationInitializer* hook = self.Get();
        Tractor* tractor = hook ? hook->current.Get() : nullptr;
        if (!tractor)
            return;
        tractor->InitedCallback.Remove(hook->initedToken);
        hook->initedToken = 0;
        for (; hook->pendingEntries > 0; --hook->pendingEntries)
            hook->Subscribe(tractor->stateMachine);
    });
}

void TractorAnimationInitializer::Subscribe(const std::shared_ptr<TractorStateMachine>& target) {
    if (!target)
        return;
    target->StartMovementCallback.Add(this, &TractorAnimationInitializer::StartMovement);
    target->StopMovementCallback.Add(this, &TractorAnimationInitializer::StopMovement);
    target->VehicleUpgradedCallback.Add(this, &TractorAnimationInitializer::SetWheelsMode);
    if (hub.lock() != target) {
        hub = target;
        subscriptions = 0;
    }
    ++subscriptions;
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
