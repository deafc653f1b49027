// The shop station: while the tractor's body is inside its trigger volume it unloads the body in batches,
// each trunk jumping to the accept point and paying its worth in coins when it lands, with a wait between
// batches that shrinks as the visit goes on.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/routines/Routine.h"
#include "game/state/InteractableWithBodyBuilding.h"
#include "game/stations/PaymentConfig.h"

namespace Norix {
class SceneObject;
class Transform;
}  // namespace Norix

namespace Tractor {

class Resource;
class Tractor;

class ShopLogic : public Norix::Component, public InteractableWithBodyBuilding {
public:
    // Seconds of the jump from the body to the accept point, and its height in world units.
    static constexpr float kJumpDuration = 0.3f;
    static constexpr float kJumpPower = 3.0f;

    // Raised once per trunk sold, with its worth in coins.
    Norix::Event<std::int32_t> CreateCoinCallback;
    // Raised when the body leaves after at least one sale.
    Norix::Event<> EndInteractionCallback;

    // Set in the level data: where sold trunks land (the shop itself when unset) and the pace of payment
    // (PaymentConfig::Defaults() when unset). Not owned.
    Norix::Ref<Norix::Transform> resourceAcceptPoint;
    Norix::Ref<PaymentConfig> paymentConfig;
    // Seconds a sold trunk takes to shrink away into the shop after it has landed and paid; 0 or less
    // removes it at once.
    float stowDuration = 0.25f;

    // Starts unloading `source` unless this visit already has its unloading routine.
    void Interact(Tractor& source) override;
    // Stops the unloading (trunks in the air still land and pay) and ends the visit.
    void EndInteraction() override;

    // The unloading: batches sized by the frame time, a cooldown after each; ends when the body is empty.
    Norix::Routine AcceptResourceRoutine(Norix::Ref<Tractor> source);
    // Pays for one trunk: destroys its Resource component (the trunk's object stays where it is) and raises
    // CreateCoinCallback with its cost.
    void Sell(Resource& resource);
    // Seconds to wait after batch `currentPaymentNumber` (0 first), by the shop's payment pace.
    float CalculateCooldownTime(int currentPaymentNumber) const;

    // Trunks per batch for a frame of `frameTime` seconds: 5 above 0.1 s, 4 above 0.05 s, else 3, so slow
    // devices unload as fast per second as quick ones.
    static int BatchSize(float frameTime);

    // Whether the current visit has sold a trunk.
    bool HasInteraction() const { return hasInteraction; }

    // Fields in order: "resourceAcceptPoint" (a transform), "paymentConfig" (an asset), "stowDuration".
    void VisitFields(Norix::FieldVisitor& visitor) override;
    void Start() override;

private:
    // The world point where sold trunks land: the accept point, or the shop itself when the data has none.
    Norix::Vec3 AcceptPosition() const;
    const PaymentConfig& Pace() const;
    void ThrowToAcceptPoint(Resource& trunk);
    // The sold trunk's object shrinks into the accept point and is destroyed, so sold trunks never pile up
    // on one spot.
    void Stow(Norix::SceneObject& sold) const;

    Norix::RoutineHandle interactionRoutine;
    bool hasInteraction = false;
};

}  // namespace Tractor
