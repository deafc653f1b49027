// The slots of the repair screen's selected tab: one slot per upgrade, each showing its level and what the
// coins can buy; a purchase takes the coins, raises the upgrade's level in the upgrade model and refreshes
// every slot.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Event.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "game/state/StateMachine.h"
#include "game/ui/repair/UpgradeButtonType.h"
#include "game/ui/repair/UpgradeHandler.h"
#include "game/ui/repair/UpgradeSlot.h"
#include "game/ui/repair/UpgradeSlotConfig.h"
#include "game/upgrades/UpgradeModel.h"

namespace Tractor::UI::Repair {

class SlotsViewController final : public Norix::Component {
public:
    // After every completed purchase.
    Norix::Event<> UpgradeCallback;

    // Set in the screen template: the slot template (an UpgradeSlot), created under this object.
    Norix::Ref<Norix::Template> upgradeSlotTemplate;

    // Purchases go through `stateMachine`'s coins into `upgradeModel`.
    void Init(std::shared_ptr<UpgradeModel> upgradeModel, std::shared_ptr<StateMachine> stateMachine);
    // Replaces the slots with one per config, in order.
    void ChangeSlotsView(const std::vector<Norix::Ref<UpgradeSlotConfig>>& configs);
    // Greys out every slot but the first (the tutorial's first purchase). "Seconds" means the second slot and
    // those after it; the tutorial calls it by this name.
    void DeactivateSecondsSlots();
    // Builds the current slots anew, which undoes the greying.
    void ActivateSecondsSlots();
    // The button point of slot `buttonIndex`; null, with a warning, when there is no such slot.
    Norix::RectTransform* GetButtonPosition(int buttonIndex) const;

    // What the slot of `config` offers at `upgradeLevel` against the coins: (Purchase or NotEnough, the
    // price of the next level), or (Unknown, 0) at the highest level. Equal coins buy.
    UpgradeOffer GetUpgradeButtonType(const UpgradeSlotConfig& config, int upgradeLevel) const;

    // The slots shown, in tab order.
    const std::vector<Norix::Ref<UpgradeSlot>>& UpgradeSlots() const { return upgradeSlots; }

    // Fields in order: "upgradeSlotTemplate".
    void VisitFields(Norix::FieldVisitor& visitor) override;

private:
    void UpdateSlotsView();
    // A click on the buy button of slot `slotIndex` offering `price`. A button whose offer is stale (the
    // coins or the level changed since it was shown) buys nothing and the slots are refreshed.
    void TryPurchaseUpgrade(std::int32_t price, std::int32_t slotIndex);
    void Upgrade();
    void TryClearCurrentSlots();
    int LevelOf(const UpgradeSlotConfig& config) const;
    // Calls `visit` for each shown slot from `first` on, with its upgrade and the model's level of it.
    void ForEachSlot(std::size_t first,
                     const std::function<void(UpgradeSlot&, const UpgradeSlotConfig&, int)>& visit);

    std::vector<Norix::Ref<UpgradeSlot>> upgradeSlots;
    std::vector<Norix::Connection> slotPurchases;  // one per slot, in the same order
    std::vector<Norix::Ref<UpgradeSlotConfig>> upgradeConfigs;
    Norix::Ref<UpgradeSlotConfig> cacheUpgradeSlotConfig;
    std::shared_ptr<UpgradeModel> upgradeModel;
    std::unique_ptr<UpgradeHandler> upgradeHandler;
    std::shared_ptr<StateMachine> stateMachine;
};

}  // namespace Tractor::UI::Repair
