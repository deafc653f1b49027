// Cheapest first: each purchase is followed by a fresh look round all tabs, since the coins have changed.
#include "app/RepairShopper.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/repair/RepairScreen.h"

namespace Tractor {

namespace {

// Taps that do not select a tab (a greyed one) before the bot moves on to the next.
constexpr int kTabTries = 3;

// Being active in the hierarchy also rules out a button whose parent is hidden.
bool Shows(const Norix::Ref<UI::Repair::UpgradeButton>& button) {
    return button && button->GetSceneObject().ActiveInHierarchy();
}

}  // namespace

// cheapestSeen begins at 1, so a single coin is enough for the first visit. If a full look round
// showed no price at all, it becomes the largest int and the bot in effect stops coming.
bool RepairShopper::WantsToVisit(int coins, double now) const {
    return buysUpgrades && now >= retryAt && coins >= cheapestSeen;
}

void RepairShopper::VisitFailed(double now) {
    retryAt = now + kRetrySeconds;
}

// Makes at most one step per call, and only when the screen has been open long enough, the last
// step is kStepSeconds old and no tap is under way. A step either selects a tab to read or, once
// the look is done, acts on it.
void RepairShopper::Shop(UI::RepairScreen& screen, UiTapper& tapper, double now) {
    if (shopping.Get() != &screen) {
        shopping = &screen;
        openedAt = now;
        look = Look{};
    }
    if (now - openedAt < kLookSeconds || now < nextStepAt || tapper.IsTapping())
        return;
    nextStepAt = now + kStepSeconds;
    if (!buysUpgrades || !screen.tabsController || !screen.slotsViewController ||
        !LookAtNextTab(screen, tapper))
        Act(screen, tapper);
}

// A selected tab is read without a tap and the loop goes straight on: with tab 0 selected, one
// call reads it and taps tab 1, and the next call reads tab 1 and taps tab 2. A tab still
// unselected after kTabTries taps is passed over, its prices unseen.
bool RepairShopper::LookAtNextTab(UI::RepairScreen& screen, UiTapper& tapper) {
    UI::Repair::TabsController& tabs = *screen.tabsController;
    const auto& selectable = tabs.TabButtons();
    while (look.tab < static_cast<int>(selectable.size())) {
        const UI::Repair::TabButton* tab = selectable[look.tab].Get();
        if (tab && tabs.CurrentTabIndex() != tab->CatalogueIndex() && look.tries < kTabTries) {
            ++look.tries;
            TapObject(tapper, tab);
            return true;
        }
        if (tab && tabs.CurrentTabIndex() == tab->CatalogueIndex()) {
            for (const Norix::Ref<UI::Repair::UpgradeSlot>& slot :
                 screen.slotsViewController->UpgradeSlots()) {
                const bool affordable = slot && Shows(slot->purchaseUpgradeButton);
                // A slot showing neither button has no price on offer and must not lower the
                // cheapest.
                if (!affordable && !(slot && Shows(slot->notEnoughUpgradeButton)))
                    continue;
                look.cheapest = std::min(look.cheapest, slot->CurrentPrice());
                // The strict comparison keeps the first of several equal prices.
                if (affordable && slot->CurrentPrice() < look.bestPrice) {
                    look.bestPrice = slot->CurrentPrice();
                    look.bestTab = tab->CatalogueIndex();
                    look.bestSlot = slot->Index();
                }
            }
        }
        ++look.tab;
        look.tries = 0;
    }
    return false;
}

void RepairShopper::Act(UI::RepairScreen& screen, UiTapper& tapper) {
    UI::Repair::TabsController* tabs = screen.tabsController.Get();
    if (!buysUpgrades || look.bestSlot < 0 || !tabs) {
        // Unaffordable prices count here too, so this is the sum WantsToVisit waits for.
        cheapestSeen = look.cheapest;
        TapObject(tapper, screen.closeButton.Get());
        look = Look{};
        return;
    }
    if (tabs->CurrentTabIndex() != look.bestTab) {
        for (const Norix::Ref<UI::Repair::TabButton>& tab : tabs->TabButtons()) {
            if (tab && tab->CatalogueIndex() == look.bestTab)
                TapObject(tapper, tab.Get());
        }
        // The look is kept: at the next step LookAtNextTab finds no tab left, and Act comes back
        // here to buy on the tab now selected.
        return;
    }
    const auto& slots = screen.slotsViewController->UpgradeSlots();
    if (look.bestSlot < static_cast<int>(slots.size()) && slots[look.bestSlot])
        TapObject(tapper, slots[look.bestSlot]->purchaseUpgradeButton.Get());
    // Forgotten even if the tap was refused; the next step then starts a new round with fresh
    // prices.
    look = Look{};
}

bool RepairShopper::TapObject(UiTapper& tapper, const Norix::Component* onObject) {
    const auto* rect = onObject ? onObject->GetSceneObject().GetComponent<Norix::RectTransform>() : nullptr;
    return rect && tapper.Tap(*rect);
}

}  // namespace Tractor
