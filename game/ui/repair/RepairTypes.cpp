// The repair screen library's entries in the type registry.
#include "game/ui/repair/RepairTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/ui/repair/BarImage.h"
#include "game/ui/repair/RepairScreen.h"
#include "game/ui/repair/SlotVisualizationSettingConfig.h"
#include "game/ui/repair/SlotsViewController.h"
#include "game/ui/repair/TabArrowButton.h"
#include "game/ui/repair/TabButton.h"
#include "game/ui/repair/TabButtonVisualizationSettingConfig.h"
#include "game/ui/repair/TabsController.h"
#include "game/ui/repair/UpgradeButton.h"
#include "game/ui/repair/UpgradeDataConfig.h"
#include "game/ui/repair/UpgradeSlot.h"
#include "game/ui/repair/UpgradeSlotAmountConfig.h"
#include "game/ui/repair/UpgradeSlotCoefficientConfig.h"

namespace Tractor::UI::Repair {

// Enters the repair library's components and then its assets in the registry shared with the other
// screens; RegisterScreensTypes calls it as its last step, so start-up needs no separate call.
void RegisterRepairTypes() {
    auto& registry = Norix::TypeRegistry::Instance();
    // RepairScreen sits in the enclosing UI namespace, not in Repair, and ordinary lookup finds it
    // from here without a qualifier.
    registry.RegisterComponent<RepairScreen>();
    registry.RegisterComponent<SlotsViewController>();
    registry.RegisterComponent<UpgradeSlot>();
    registry.RegisterComponent<UpgradeButton>();
    registry.RegisterComponent<BarImage>();
    registry.RegisterComponent<TabsController>();
    registry.RegisterComponent<TabButton>();
    registry.RegisterComponent<TabArrowButton>();
    // Assets from here on: configs that are referred to rather than placed on an object, such as
    // the catalogue behind RepairScreen's upgradeDataConfig. A new config goes in this group, a
    // new widget in the one above.
    registry.RegisterAsset<UpgradeDataConfig>();
    registry.RegisterAsset<UpgradeSlotAmountConfig>();
    registry.RegisterAsset<UpgradeSlotCoefficientConfig>();
    registry.RegisterAsset<SlotVisualizationSettingConfig>();
    registry.RegisterAsset<TabButtonVisualizationSettingConfig>();
}

}  // namespace Tractor::UI::Repair
