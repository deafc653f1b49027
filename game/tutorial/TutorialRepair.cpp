// The narrowed screen hides its close button, so it is narrowed only when its first slot can be bought; a
// player short of coins sees the whole screen, can close it, and any purchase made there counts. A screen
// closed before the goal leaves the part waiting for the next visit, with the arrow back over the station.
#include "game/tutorial/TutorialRepair.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/state/StateMachine.h"
#include "game/stations/RepairLogic.h"
#include "game/tutorial/MakeFromTemplate.h"
#include "game/ui/repair/RepairScreen.h"
#include "game/ui/repair/SlotsViewController.h"
#include "game/ui/repair/UpgradeSlot.h"

namespace Tractor::Tutorial {

// Leads the player to the repair station and counts the purchases made there. Run listens to the
// hub's game state, and HandleGameStateChanged turns entering and leaving GameState::Repair into
// HandleRepairOpened and HandleRepairClosed. While the screen is open, each upgrade raises
// localUpgradeAmount until it reaches targetUpgradeAmount and Complete runs. Both listeners live
// in members of their own, not in the base's connections, so Complete and OnDestroy have to
// disconnect them.
void TutorialRepair::Run() {
    if (repairLogic)
        repairLogic->SetEnabled(true);
    else
        Norix::Log::Warning("TutorialRepair has no repair station to point at.", this);
    PointAtStation();
    stateMachine = FindStateMachine();
    if (!stateMachine)
        return;
    stateConnection =
        stateMachine->GameStateChangedCallback.Connect(this, &TutorialRepair::HandleGameStateChanged);
    // With a target of 0 no purchase is needed, and the part completes inside Run.
    if (targetUpgradeAmount <= 0)
        Complete();
}

void TutorialRepair::InitIndicator(TutorialIndicator* given) {
    PointIndicator(given, repairLogic ? &repairLogic->GetTransform() : nullptr);
}

void TutorialRepair::DisableRepairLogic() {
    if (repairLogic)
        repairLogic->SetEnabled(false);
}

void TutorialRepair::PointAtStation() {
    // Called from Run and after each closing of the screen; an arrow that is still up, because the
    // screen was not narrowed, is kept rather than doubled.
    if (!tutorialArrow && repairLogic)
        tutorialArrow = PlaceArrow(arrowConfig, repairLogic->GetTransform());
}

void TutorialRepair::HandleGameStateChanged(GameState state) {
    // The state before this one is needed to spot a closing: only a change away from Repair
    // counts, and changes between other states do nothing.
    const GameState previous = lastState;
    lastState = state;
    if (state == GameState::Repair)
        HandleRepairOpened();
    else if (previous == GameState::Repair)
        HandleRepairClosed();
}

void TutorialRepair::HandleRepairOpened() {
    repairScreen = GetSceneObject().GetEngine().FindFirstComponent<UI::RepairScreen>();
    if (!repairScreen) {
        Norix::Log::Error("Not found  on scene!", this);
        return;
    }
    upgradeConnection = repairScreen->UpgradeCallback.Connect(this, &TutorialRepair::HandleUpgradeCallback);
    if (FirstSlotOffersPurchase())
        NarrowScreen();
}

void TutorialRepair::HandleRepairClosed() {
    upgradeConnection.Disconnect();
    repairScreen.Reset();
    handHandler.Reset();
    isNarrowed = false;
    PointAtStation();
    // Hands the part's own indicator back in, because NarrowScreen may have stopped it and only
    // Init makes it active again.
    PointIndicator(indicator.Get(), repairLogic ? &repairLogic->GetTransform() : nullptr);
}

bool TutorialRepair::FirstSlotOffersPurchase() const {
    const UI::Repair::SlotsViewController* slots = repairScreen->slotsViewController.Get();
    if (!slots || slots->UpgradeSlots().empty() || !slots->UpgradeSlots().front())
        return false;
    const UI::Repair::UpgradeButton* buy = slots->UpgradeSlots().front()->purchaseUpgradeButton.Get();
    // The button's active state stands for the offer; no coins or levels are compared here.
    return buy && buy->GetSceneObject().ActiveInHierarchy();
}

void TutorialRepair::NarrowScreen() {
    StopIndicator();
    RemoveArrow(tutorialArrow);
    repairScreen->DeactivateForTutorial();
    isNarrowed = true;
    ShowHand();
}

void TutorialRepair::ShowHand() {
    Norix::RectTransform* buttonPoint = repairScreen->GetButtonPosition(0);
    // Without a hand the screen stays narrowed and a purchase still counts; only the hint is
    // absent.
    if (!handHandlerTemplate || !buttonPoint) {
        Norix::Log::Warning("TutorialRepair has no hand template or button point; no hand is shown.", this);
        return;
    }
    handHandler = MakeFromTemplate<HandHandler>(*handHandlerTemplate, &buttonPoint->GetTransform());
    if (!handHandler)
        return;
    // Only x is replaced; y stays as the template laid it out.
    if (Norix::RectTransform* rect = handHandler->RectTransform())
        rect->SetAnchoredPosition(Norix::Vec2(handOffset, rect->AnchoredPosition().y));
    handHandler->StartAnimation();
}

void TutorialRepair::HandleUpgradeCallback() {
    // The count is not reset when the screen closes. With a target of 2, one purchase gives 1 and
    // returns; a second one on a later visit gives 2 and completes the part.
    localUpgradeAmount += 1;
    if (localUpgradeAmount < targetUpgradeAmount)
        return;
    if (isNarrowed && repairScreen)
        repairScreen->ActivateAfterTutorial();
    upgradeConnection.Disconnect();
    Complete();
}

void TutorialRepair::Complete() {
    RemoveHand(handHandler);
    StopIndicator();
    RemoveArrow(tutorialArrow);
    // Must go before the player leaves the screen: otherwise HandleRepairClosed would put the
    // arrow and the indicator back for a part that is already done.
    stateConnection.Disconnect();
    upgradeConnection.Disconnect();
    TutorialPartCompleteInvoke();
}

void TutorialRepair::OnDestroy() {
    stateConnection.Disconnect();
    upgradeConnection.Disconnect();
    TutorialPartBase::OnDestroy();
}

void TutorialRepair::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "repairLogic", repairLogic);
    Norix::Field(visitor, "targetUpgradeAmount", targetUpgradeAmount);
    Norix::Field(visitor, "arrowConfig", arrowConfig);
    Norix::Field(visitor, "handHandlerTemplate", handHandlerTemplate);
    Norix::Field(visitor, "handOffset", handOffset);
}

}  // namespace Tractor::Tutorial
