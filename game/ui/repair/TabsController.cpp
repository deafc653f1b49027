// Building the tabs, selecting one, and the arrows.
#include "game/ui/repair/TabsController.h"

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Template.h"

namespace Tractor::UI::Repair {

// Builds the row of tabs and keeps one of them selected. Tabs with upgrades go into tabButtons,
// the list that selection, the arrows and the tutorial switch all work on. A click on a tab or an
// arrow leads to ChangeTab, which moves the highlight, tells the listeners and refreshes the
// arrows. currentTabIndex and the callback carry catalogue indices, and SelectablePosition turns
// these into places in tabButtons. InitTabs selects nothing itself; that is left to a click or to
// SetCurrentTabIndex.
void TabsController::InitTabs(const std::vector<UpgradeTabData>& configs) {
    tabButtons.clear();
    tabButtons.reserve(configs.size());
    const Norix::Template* tabTemplate = config ? config->TabButtonTemplate().Get() : nullptr;
    if (!tabTemplate) {
        Norix::Log::Error("The repair screen's tabs have no tab button template.", this);
        return;
    }
    for (std::size_t i = 0; i < configs.size(); ++i) {
        Norix::SceneObject* made = Norix::Instantiate(*tabTemplate, &GetTransform());
        TabButton* tab = made ? made->GetComponent<TabButton>() : nullptr;
        if (!tab)
            continue;
        // The loop index is the tab's lasting identity. With tabs of 2, 0 and 3 upgrades the
        // buttons get 0, 1 and 2, while tabButtons ends up holding just tabs 0 and 2.
        tab->Init(configs[i].Name(), static_cast<std::int32_t>(i));
        CheckTabInteractable(*tab, static_cast<int>(configs[i].UpgradeConfigs().size()));
    }
    SubscribeOnArrowButtonsClick();
    // Has to follow the loop, because the arrows' state depends on how many tabs it put into
    // tabButtons.
    UpdateArrowButtonActivity();
}

// A tab without upgrades is neither listed nor connected, so its clicks do not reach ChangeTab and
// the arrows step over it. config is used unchecked here: InitTabs returns before the first call
// when it is unset.
void TabsController::CheckTabInteractable(TabButton& tab, int upgradeAmount) {
    if (upgradeAmount <= 0) {
        tab.SwitchActive(false, config->InactiveBackgroundSprite(), config->InactiveBlackoutSprite());
        tab.SetIsSelected(false);
        return;
    }
    tabButtons.emplace_back(&tab);
    connections.push_back(tab.ClickCallback.Connect(this, &TabsController::ChangeTab));
}

void TabsController::SubscribeOnArrowButtonsClick() {
    for (const Norix::Ref<TabArrowButton>& arrow : tabArrowButtons) {
        if (arrow)
            connections.push_back(
                arrow->ClickCallback.Connect(this, &TabsController::TabArrowClickCallbackListener));
    }
}

void TabsController::TabArrowClickCallbackListener(std::int32_t increment) {
    const int target = SelectablePosition(currentTabIndex) + increment;
    // The step counts places, not catalogue indices: with selectable tabs 0 and 2 and tab 0
    // selected, an increment of 1 gives target 1, which is catalogue tab 2. The test of
    // currentTabIndex matters when nothing is selected: the place is then -1, and a forward step
    // would otherwise land on 0.
    if (currentTabIndex >= 0 && target >= 0 && target < static_cast<int>(tabButtons.size()))
        ChangeTab(tabButtons[target]->CatalogueIndex());
}

void TabsController::ChangeTab(std::int32_t index) {
    if (index == currentTabIndex)
        return;
    const int position = SelectablePosition(index);
    // Checked before anything changes, so a refused index leaves the present selection and its
    // highlight in place.
    if (position < 0) {
        Norix::Log::Warning("The repair screen has no selectable tab " + std::to_string(index) + ".", this);
        return;
    }
    UnselectTabs();
    // Stored before the callback runs, so a listener that reads CurrentTabIndex gets the new tab,
    // and one that selects the same index again returns at once.
    currentTabIndex = index;
    tabButtons[position]->SetIsSelected(true);
    if (ChangeTabCallback.HasListeners())
        ChangeTabCallback.Invoke(index);
    UpdateArrowButtonActivity();
}

void TabsController::UnselectTabs() {
    for (const Norix::Ref<TabButton>& tab : tabButtons) {
        if (tab)
            tab->SetIsSelected(false);
    }
}

void TabsController::UpdateArrowButtonActivity() {
    const int position = SelectablePosition(currentTabIndex);
    if (TabArrowButton* back = Arrow(0))
        back->ChangeActive(position > 0);
    if (TabArrowButton* forward = Arrow(1))
        forward->ChangeActive(position >= 0 && position < static_cast<int>(tabButtons.size()) - 1);
}

std::int32_t TabsController::FirstTabIndex() const {
    return !tabButtons.empty() && tabButtons.front() ? tabButtons.front()->CatalogueIndex() : -1;
}

void TabsController::DeactivateSecondsTabs() {
    SwitchSecondsTabs(false);
}

void TabsController::ActivateSecondsTabs() {
    SwitchSecondsTabs(true);
}

void TabsController::SwitchSecondsTabs(bool isActive) {
    if (!config)
        return;
    const std::string& background =
        isActive ? config->BackgroundSprite() : config->InactiveBackgroundSprite();
    const std::string& blackout = isActive ? config->BlackoutSprite() : config->InactiveBlackoutSprite();
    // Starts at the second selectable tab, which need not be catalogue tab 1.
    for (std::size_t i = 1; i < tabButtons.size(); ++i) {
        if (TabButton* tab = tabButtons[i].Get())
            tab->SwitchActive(isActive, background, blackout);
    }
    SwitchArrowsActivity(isActive);
}

void TabsController::SwitchArrowsActivity(bool isActive) {
    for (const Norix::Ref<TabArrowButton>& arrow : tabArrowButtons) {
        if (arrow)
            arrow->GetSceneObject().SetActive(isActive);
    }
}

int TabsController::SelectablePosition(std::int32_t index) const {
    for (std::size_t position = 0; position < tabButtons.size(); ++position) {
        if (tabButtons[position] && tabButtons[position]->CatalogueIndex() == index)
            return static_cast<int>(position);
    }
    return -1;
}

TabArrowButton* TabsController::Arrow(std::size_t element) const {
    return element < tabArrowButtons.size() ? tabArrowButtons[element].Get() : nullptr;
}

void TabsController::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "config", config);
    Norix::Field(visitor, "tabArrowButtons", tabArrowButtons);
}

}  // namespace Tractor::UI::Repair
