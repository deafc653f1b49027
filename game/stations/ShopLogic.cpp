// Unloading in batches: one routine per visit, a jump per trunk, payment when the jump lands.
#include "game/stations/ShopLogic.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "framework/registry/NorixObjectExtension.h"
#include "game/state/GameAudio.h"
#include "game/tractor/Tractor.h"
#include "game/world/Resource.h"

namespace Tractor {

// Empties a visiting tractor in timed batches and pays for each trunk when it lands. Interact
// starts AcceptResourceRoutine, which pulls trunks from the body and passes them to
// ThrowToAcceptPoint; at the end of each jump Sell announces the price and Stow removes the
// object. `interactionRoutine` keeps a visit to one routine, and `hasInteraction`, set by Sell,
// tells EndInteraction whether there was a sale to report.
void ShopLogic::Start() {
    General::NorixObjectExtension::LogIfNull(resourceAcceptPoint);
    General::NorixObjectExtension::LogIfNull(paymentConfig);
}

void ShopLogic::Interact(Tractor& source) {
    if (interactionRoutine)
        return;
    interactionRoutine = StartRoutine(AcceptResourceRoutine(Norix::Ref<Tractor>(&source)));
}

void ShopLogic::EndInteraction() {
    // Stopping the routine ends the extraction only. Trunks already in the air belong to their
    // tweens, so they still land and are sold.
    if (interactionRoutine) {
        StopRoutine(interactionRoutine);
        interactionRoutine = {};
    }
    if (!hasInteraction)
        return;
    if (EndInteractionCallback.HasListeners())
        EndInteractionCallback.Invoke();
    hasInteraction = false;
}

Norix::Routine ShopLogic::AcceptResourceRoutine(Norix::Ref<Tractor> source) {
    for (int paymentNumber = 0;; ++paymentNumber) {
        // Measured anew for each batch, so the unloading adapts when the frame rate changes during
        // a visit.
        const int batch = BatchSize(Norix::Time::DeltaTime());
        for (int i = 0; i < batch; ++i) {
            Resource* trunk = nullptr;
            // The tractor is tested for each trunk because the routine is suspended between
            // batches. Running out in mid-batch ends the routine without a further wait.
            if (!source || !source->TryExtractResource(trunk))
                co_return;
            ThrowToAcceptPoint(*trunk);
        }
        // At the default pace and batches of three, seven trunks leave as three at once, three
        // after 0.5 s and the last after 0.95 s.
        co_await Norix::WaitSeconds{CalculateCooldownTime(paymentNumber)};
    }
}

void ShopLogic::ThrowToAcceptPoint(Resource& trunk) {
    Norix::Tween jump =
        Norix::Tweens::Jump(trunk.CacheTransform(), AcceptPosition(), kJumpPower, 1, kJumpDuration);
    jump.OnComplete([shop = Norix::Ref<ShopLogic>(this), sold = Norix::Ref<Resource>(&trunk)] {
        if (!shop || !sold)
            return;
        // Taken before Sell, which destroys the Resource component that leads to it; Stow still
        // needs the object.
        Norix::SceneObject& object = sold->GetSceneObject();
        shop->Sell(*sold);
        shop->Stow(object);
    });
    // The trunk may still be hopping into the body; the jump to the shop replaces that hop.
    trunk.ReplaceMovementSequence(jump);
}

void ShopLogic::Sell(Resource& resource) {
    hasInteraction = true;
    // The price is copied out before the resource is destroyed. Only the component goes here, and
    // the caller disposes of the scene object.
    const std::int32_t cost = resource.cost;
    Norix::Destroy(&resource);
    GameAudio::Of(GetSceneObject().GetEngine()).Play(&GameSounds::sale);
    if (CreateCoinCallback.HasListeners())
        CreateCoinCallback.Invoke(cost);
    else
        Norix::Log::Warning("CreateCoinCallback has no listeners.", this);
}

void ShopLogic::Stow(Norix::SceneObject& sold) const {
    // Written as a negated comparison so that NaN, like zero and negative durations, removes the
    // object at once instead of reaching the tween.
    if (!(stowDuration > 0.0f)) {
        Norix::Destroy(&sold);
        return;
    }
    // The callback holds a Ref and tests it, since the object may be destroyed by other means
    // while it shrinks.
    const Norix::Ref<Norix::SceneObject> object(&sold);
    Norix::Tweens::Scale(sold.GetTransform(), 0.0f, stowDuration)
        .SetEase(Norix::Ease::InBack)
        .SetLink(sold)
        .OnComplete([object] {
            if (object)
                Norix::Destroy(object.Get());
        });
}

float ShopLogic::CalculateCooldownTime(int currentPaymentNumber) const {
    return Pace().CalculateCooldownTime(currentPaymentNumber);
}

int ShopLogic::BatchSize(float frameTime) {
    // Slow frames get larger batches to make up for fewer chances to unload: 0.016 s gives 3, 0.06
    // s gives 4 and 0.2 s gives 5. The bounds are exclusive, so exactly 0.05 s still gives 3.
    if (frameTime > 0.1f)
        return 5;
    if (frameTime > 0.05f)
        return 4;
    return 3;
}

Norix::Vec3 ShopLogic::AcceptPosition() const {
    // Without an accept point the trunks fly to the shop's own position, so the sale goes on.
    return resourceAcceptPoint ? resourceAcceptPoint->Position() : GetTransform().Position();
}

const PaymentConfig& ShopLogic::Pace() const {
    return paymentConfig ? *paymentConfig : PaymentConfig::Defaults();
}

void ShopLogic::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "resourceAcceptPoint", resourceAcceptPoint);
    Norix::Field(visitor, "paymentConfig", paymentConfig);
    Norix::Field(visitor, "stowDuration", stowDuration);
}

}  // namespace Tractor
