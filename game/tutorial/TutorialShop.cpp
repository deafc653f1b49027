// The shop's own coin event is not watched: the hub's total is what the player sees on the HUD.
#include "game/tutorial/TutorialShop.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/state/StateMachine.h"
#include "game/stations/ShopLogic.h"

namespace Tractor::Tutorial {

// Keeps an arrow and the indicator on the shop until the hub's coin total reaches
// targetCoinsAmount. Run subscribes to the total, and HandleCoinsPurcheseCallback compares each
// value it gets and calls Complete, which removes the pointers and drops the subscription.
void TutorialShop::Run() {
    if (shopLogic)
        tutorialArrow = PlaceArrow(arrowConfig, shopLogic->GetTransform());
    else
        Norix::Log::Warning("TutorialShop has no shop to point at.", this);
    stateMachine = FindStateMachine();
    if (!stateMachine)
        return;
    connections.push_back(
        stateMachine->CoinsNumberChangedCallback.Connect(this, &TutorialShop::HandleCoinsPurcheseCallback));
    // Checks the total already held, for which no change may come. The connection is stored first,
    // so a Complete from here clears it as well.
    HandleCoinsPurcheseCallback(stateMachine->CurrentCoinsAmount());
}

void TutorialShop::InitIndicator(TutorialIndicator* given) {
    PointIndicator(given, shopLogic ? &shopLogic->GetTransform() : nullptr);
}

void TutorialShop::HandleCoinsPurcheseCallback(int total) {
    // A sale may jump past the target: with 100 wanted, going from 90 to 120 completes the part.
    if (total >= targetCoinsAmount)
        Complete();
}

void TutorialShop::Complete() {
    StopIndicator();
    RemoveArrow(tutorialArrow);
    TutorialPartCompleteInvoke();
}

void TutorialShop::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "shopLogic", shopLogic);
    Norix::Field(visitor, "targetCoinsAmount", targetCoinsAmount);
    Norix::Field(visitor, "arrowConfig", arrowConfig);
}

}  // namespace Tractor::Tutorial
