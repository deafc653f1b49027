// Building the repair screen and its tutorial narrowing.
#include "game/ui/repair/RepairScreen.h"

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSystem.h"
#include "framework/registry/MC.h"
#include "framework/registry/NorixObjectExtension.h"

namespace Tractor::UI {

// Builds the shop in an order that keeps it closable: old connections are dropped, then the close
// button is wired before the steps that depend on the model and the catalogue. The coins label is
// filled once by hand and then follows the hub's event. Slots and tabs are built only when
// CanOfferUpgrades finds what they need; otherwise the notice is shown and Init stops there. From
// then on a tab change goes through ChangeTab to the slots controller, and a purchase comes back
// through its UpgradeCallback, which is passed on to this screen's listeners.
void RepairScreen::Init(std::shared_ptr<StateMachine> hub) {
    connections.clear();
    stateMachine = std::move(hub);
    WireCloseButton();
    MoveAnimation();
    InitUpgradeModel();
    if (stateMachine) {
        ShowCoins(stateMachine->CurrentCoinsAmount());
        connections.push_back(
            stateMachine->CoinsNumberChangedCallback.Connect(this, &RepairScreen::ShowCoins));
    }
    const bool offering = CanOfferUpgrades();
    if (Norix::SceneObject* notice = unavailableNotice.Get())
        notice->SetActive(!offering);
    if (!offering)
        return;
    slotsViewController->Init(upgradeModel, stateMachine);
    connections.push_back(slotsViewController->UpgradeCallback.Connect([this] {
        if (UpgradeCallback.HasListeners())
            UpgradeCallback.Invoke();
    }));
    InitTabs();
    // InitTabs picks the first tab before it connects ChangeTab, so that tab's slots have to be
    // asked for here.
    ChangeTab(tabsController->CurrentTabIndex());
}

void RepairScreen::WireCloseButton() {
    if (Norix::Button* close = closeButton.Get()) {
        connections.push_back(close->onClick.Connect(this, &RepairScreen::RaiseClose));
        return;
    }
    Norix::Log::Error("The repair screen has no close button; it closes itself.", this);
    StartRoutine(CloseOnNextFrame());
}

// The controller listens once Init has returned.
Norix::Routine RepairScreen::CloseOnNextFrame() {
    co_await Norix::NextFrame{};
    RaiseClose();
}

void RepairScreen::RaiseClose() {
    if (CloseShopCallback.HasListeners())
        CloseShopCallback.Invoke();
}

void RepairScreen::InitUpgradeModel() {
    if (!General::MC::Instance().GetSingleComponent(this, upgradeModel))
        Norix::Log::Error("Not found UpgradeModel for shop", this);
}

bool RepairScreen::CanOfferUpgrades() const {
    using General::NorixObjectExtension;
    // The chain stops at the first missing part, so one call logs at most one of the three.
    const bool parts = !NorixObjectExtension::LogIfNull(slotsViewController) &&
                       !NorixObjectExtension::LogIfNull(tabsController) &&
                       !NorixObjectExtension::LogIfNull(upgradeDataConfig);
    // The parts flag is tested first because the last term dereferences upgradeDataConfig.
    return parts && upgradeModel && stateMachine && upgradeDataConfig->OffersUpgrades();
}

void RepairScreen::InitTabs() {
    tabsController->InitTabs(upgradeDataConfig->UpgradeTabDatas());
    tabsController->SetCurrentTabIndex(tabsController->FirstTabIndex());
    connections.push_back(tabsController->ChangeTabCallback.Connect(this, &RepairScreen::ChangeTab));
}

void RepairScreen::ChangeTab(std::int32_t tabIndex) {
    const auto& tabs = upgradeDataConfig->UpgradeTabDatas();
    // An index outside the catalogue leaves the current slots as they are; with 3 tabs, 0 to 2 are
    // accepted.
    if (tabIndex >= 0 && tabIndex < static_cast<std::int32_t>(tabs.size()))
        slotsViewController->ChangeSlotsView(tabs[tabIndex].UpgradeConfigs());
}

void RepairScreen::MoveAnimation() {
    // The resting place is where the layout puts the new screen on the screen as it is now.
    Norix::UiSystem::Current().UpdateLayout();
    Norix::Transform& transform = GetTransform();
    // Read before the first move, which overwrites it. With a resting y of 300 the screen is put
    // at -100 and then climbs 400 pixels in half a second.
    const float restingY = transform.Position().y;
    Norix::Tweens::MoveY(transform, kSlideStartY, 0.0f);
    Norix::Tweens::MoveY(transform, restingY, kSlideDuration);
}

void RepairScreen::ShowCoins(int coins) {
    if (Norix::TextLabel* text = coinsText.Get())
        text->SetText(std::to_string(coins));
}

void RepairScreen::DeactivateForTutorial() {
    SwitchTutorialNarrowing(true);
}

void RepairScreen::ActivateAfterTutorial() {
    SwitchTutorialNarrowing(false);
}

// Each widget is checked on its own, so narrowing also works on a screen that lacks some of them
// or was built without slots.
void RepairScreen::SwitchTutorialNarrowing(bool narrowed) {
    if (Repair::SlotsViewController* slots = slotsViewController.Get())
        narrowed ? slots->DeactivateSecondsSlots() : slots->ActivateSecondsSlots();
    if (Repair::TabsController* tabs = tabsController.Get())
        narrowed ? tabs->DeactivateSecondsTabs() : tabs->ActivateSecondsTabs();
    if (Norix::Button* close = closeButton.Get())
        close->GetSceneObject().SetActive(!narrowed);
}

// The range check is the slots controller's, against the slots built at this moment. Ask again
// after a tab change or a rebuild, since both destroy the old slots.
Norix::RectTransform* RepairScreen::GetButtonPosition(int buttonIndex) const {
    const Repair::SlotsViewController* slots = slotsViewController.Get();
    return slots ? slots->GetButtonPosition(buttonIndex) : nullptr;
}

void RepairScreen::OnDestroy() {
    // The hub is shared and can outlive the screen, so its link to ShowCoins has to be cut here.
    connections.clear();
}

void RepairScreen::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "upgradeDataConfig", upgradeDataConfig);
    Norix::Field(visitor, "tabsController", tabsController);
    Norix::Field(visitor, "slotsViewController", slotsViewController);
    Norix::Field(visitor, "closeButton", closeButton);
    Norix::Field(visitor, "coinsText", coinsText);
    Norix::Field(visitor, "unavailableNotice", unavailableNotice);
}

}  // namespace Tractor::UI
