// The repair screen's row of tabs: one tab button per catalogue tab, the selected tab, and two arrows that
// step through the selectable tabs. Tabs are known by their index in the catalogue everywhere; the selectable
// ones (those with upgrades) are kept in catalogue order, and arrows move along that list.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Event.h"
#include "game/ui/repair/TabArrowButton.h"
#include "game/ui/repair/TabButton.h"
#include "game/ui/repair/TabButtonVisualizationSettingConfig.h"
#include "game/ui/repair/UpgradeTabData.h"

namespace Tractor::UI::Repair {

class TabsController final : public Norix::Component {
public:
    // The selected tab changed: its catalogue index.
    Norix::Event<std::int32_t> ChangeTabCallback;

    // Set in the screen template: the look of the tabs and the arrows (element 0 back, element 1 forward).
    Norix::Ref<TabButtonVisualizationSettingConfig> config;
    std::vector<Norix::Ref<TabArrowButton>> tabArrowButtons;

    // Creates one tab button per tab under this object, in order; tabs without upgrades are greyed out and
    // cannot be selected.
    void InitTabs(const std::vector<UpgradeTabData>& configs);
    // The selected tab's catalogue index, -1 while none is.
    std::int32_t CurrentTabIndex() const { return currentTabIndex; }
    // Selects the tab of catalogue index `index` (nothing for the selected one; a warning for one that cannot
    // be selected).
    void SetCurrentTabIndex(std::int32_t index) { ChangeTab(index); }
    // The catalogue index of the first selectable tab, -1 when there is none.
    std::int32_t FirstTabIndex() const;
    // Greys out every selectable tab but the first and hides the arrows (the tutorial's first purchase).
    // "Seconds" means the second tab and those after it; the repair screen calls it by this name.
    void DeactivateSecondsTabs();
    // Undoes it; those tabs look selected until the next tab change.
    void ActivateSecondsTabs();

    // The selectable tab buttons in catalogue order.
    const std::vector<Norix::Ref<TabButton>>& TabButtons() const { return tabButtons; }

    // Fields in order: "config", "tabArrowButtons".
    void VisitFields(Norix::FieldVisitor& visitor) override;

private:
    void ChangeTab(std::int32_t index);
    void UnselectTabs();
    void CheckTabInteractable(TabButton& tab, int upgradeAmount);
    void SubscribeOnArrowButtonsClick();
    void TabArrowClickCallbackListener(std::int32_t increment);
    void UpdateArrowButtonActivity();
    void SwitchArrowsActivity(bool isActive);
    void SwitchSecondsTabs(bool isActive);
    // The place of catalogue tab `index` among the selectable tabs, -1 when it is not one.
    int SelectablePosition(std::int32_t index) const;
    TabArrowButton* Arrow(std::size_t element) const;

    std::int32_t currentTabIndex = -1;
    std::vector<Norix::Ref<TabButton>> tabButtons;
    std::vector<Norix::Connection> connections;
};

}  // namespace Tractor::UI::Repair
