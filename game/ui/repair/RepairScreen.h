// The upgrade shop's screen, laid over the HUD while the tractor is parked at the repair station: a row of
// tabs, the slots of the selected tab, the coins, and a close button. Built by the screens controller right
// after it is created (Init), destroyed when its close button has been pressed. Without an upgrade model or a
// catalogue it shows a notice in place of the slots, and it can always be closed.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/state/ScreenBase.h"
#include "game/state/StateMachine.h"
#include "game/ui/repair/SlotsViewController.h"
#include "game/ui/repair/TabsController.h"
#include "game/ui/repair/UpgradeDataConfig.h"
#include "game/upgrades/UpgradeModel.h"

namespace Tractor::UI {

class RepairScreen final : public ScreenBase {
public:
    // World y (pixels) the screen slides up from, and seconds of the slide.
    static constexpr float kSlideStartY = -100.0f;
    static constexpr float kSlideDuration = 0.5f;

    // After every completed purchase.
    Norix::Event<> UpgradeCallback;
    // On every click of the close button.
    Norix::Event<> CloseShopCallback;

    // Set in the screen template (not owned). The coins text and the notice are optional.
    Norix::Ref<Repair::UpgradeDataConfig> upgradeDataConfig;
    Norix::Ref<Repair::TabsController> tabsController;
    Norix::Ref<Repair::SlotsViewController> slotsViewController;
    Norix::Ref<Norix::Button> closeButton;
    Norix::Ref<Norix::TextLabel> coinsText;
    Norix::Ref<Norix::SceneObject> unavailableNotice;

    // Builds the screen for the level's hub: the close button first (so a failure later still leaves the way
    // out; a screen without one closes itself on the next frame), the slide, the upgrade model (error "Not
    // found UpgradeModel for shop" without one), the slots, the tabs, the first tab's slots, the coins.
    void Init(std::shared_ptr<StateMachine> stateMachine);
    // Greys out every slot and tab but the first, hides the tab arrows and the close button.
    void DeactivateForTutorial();
    // Undoes it: the slots are built anew, tabs, arrows and close button come back.
    void ActivateAfterTutorial();
    // The button point of slot `buttonIndex` of the current tab; null, with a warning, when there is none.
    Norix::RectTransform* GetButtonPosition(int buttonIndex) const;

    // Stops listening to the hub and the widgets.
    void OnDestroy() override;

    // Fields in order: "upgradeDataConfig", "tabsController", "slotsViewController", "closeButton",
    // "coinsText", "unavailableNotice".
    void VisitFields(Norix::FieldVisitor& visitor) override;

private:
    void WireCloseButton();
    void InitUpgradeModel();
    // Whether the slots and tabs can be built; logs what is missing.
    bool CanOfferUpgrades() const;
    void InitTabs();
    void ChangeTab(std::int32_t tabIndex);
    void SwitchTutorialNarrowing(bool narrowed);
    void MoveAnimation();
    void ShowCoins(int coins);
    void RaiseClose();
    Norix::Routine CloseOnNextFrame();

    std::shared_ptr<UpgradeModel> upgradeModel;
    std::shared_ptr<StateMachine> stateMachine;
    std::vector<Norix::Connection> connections;
};

}  // namespace Tractor::UI
