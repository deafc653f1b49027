// Building the slots, the button-type rule and the purchase chain.
#include "game/ui/repair/SlotsViewController.h"

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Tractor::UI::Repair {

// Turns a tab's upgrade configs into slots and carries a purchase from the click to the upgrade
// model. Init must come before ChangeSlotsView, which builds nothing without a model. Slots and
// configs are parallel lists: the index given to a slot comes back with its click and picks the
// config. TryPurchaseUpgrade works out the offer afresh and passes a valid one to the handler,
// whose callback runs Upgrade to raise the level, refresh the slots and tell the listeners.
void SlotsViewController::Init(std::shared_ptr<UpgradeModel> model, std::shared_ptr<StateMachine> hub) {
    upgradeModel = std::move(model);
    stateMachine = std::move(hub);
    // Built from the member, since hub has been moved from and is empty by now.
    upgradeHandler = std::make_unique<UpgradeHandler>(stateMachine);
}

void SlotsViewController::ChangeSlotsView(const std::vector<Norix::Ref<UpgradeSlotConfig>>& configs) {
    TryClearCurrentSlots();
    upgradeConfigs.clear();
    // Null entries are dropped before any slot is made, so slot i and config i stay a pair: in {A,
    // null, B}, B gets index 1.
    for (const Norix::Ref<UpgradeSlotConfig>& config : configs) {
        if (config)
            upgradeConfigs.push_back(config);
    }
    if (!upgradeModel || !upgradeSlotTemplate)
        return;
    for (std::size_t i = 0; i < upgradeConfigs.size(); ++i) {
        const UpgradeSlotConfig* config = upgradeConfigs[i].Get();
        Norix::SceneObject* made = Norix::Instantiate(*upgradeSlotTemplate, &GetTransform());
        UpgradeSlot* slot = made ? made->GetComponent<UpgradeSlot>() : nullptr;
        if (!slot) {
            Norix::Log::Error(
                "The slot template \"" + upgradeSlotTemplate->Path() + "\" makes no UpgradeSlot.", this);
            // One template makes every slot, so the remaining ones would fail in the same way.
            return;
        }
        const int level = LevelOf(*config);
        slot->ShowLevelsNumber(config->GetUpgradesNumbers());
        slot->InitView(static_cast<std::int32_t>(i), config->UpgradeName(), config->Icon(), level,
                       GetUpgradeButtonType(*config, level));
        upgradeSlots.emplace_back(slot);
        slotPurchases.push_back(
            slot->TryPurchaseUpgradeCallback.Connect(this, &SlotsViewController::TryPurchaseUpgrade));
    }
}

void SlotsViewController::TryClearCurrentSlots() {
    slotPurchases.clear();
    for (const Norix::Ref<UpgradeSlot>& slot : upgradeSlots) {
        if (slot)
            Norix::Destroy(&slot->GetSceneObject());
    }
    upgradeSlots.clear();
}

void SlotsViewController::UpdateSlotsView() {
    ForEachSlot(0, [this](UpgradeSlot& slot, const UpgradeSlotConfig& config, int level) {
        slot.UpdateView(level, GetUpgradeButtonType(config, level));
    });
}

void SlotsViewController::DeactivateSecondsSlots() {
    ForEachSlot(1, [](UpgradeSlot& slot, const UpgradeSlotConfig& config, int level) {
        std::optional<std::int32_t> price;
        // At the highest level there is no next price, so price stays empty and the config is not
        // asked beyond its last upgrade.
        if (level < config.GetUpgradesNumbers())
            price = config.GetUpgradePrice(level);
        slot.Deactivate(price);
    });
}

void SlotsViewController::ForEachSlot(
    std::size_t first, const std::function<void(UpgradeSlot&, const UpgradeSlotConfig&, int)>& visit) {
    // Bounded by the slots, not the configs, because a build that stopped early leaves fewer slots
    // than configs.
    for (std::size_t i = first; i < upgradeSlots.size(); ++i) {
        UpgradeSlot* slot = upgradeSlots[i].Get();
        const UpgradeSlotConfig* config = upgradeConfigs[i].Get();
        if (slot && config)
            visit(*slot, *config, LevelOf(*config));
    }
}

void SlotsViewController::ActivateSecondsSlots() {
    // The copy is needed: ChangeSlotsView clears upgradeConfigs before it reads its argument, so
    // passing the member itself would leave no slots.
    const std::vector<Norix::Ref<UpgradeSlotConfig>> current = upgradeConfigs;
    ChangeSlotsView(current);
}

Norix::RectTransform* SlotsViewController::GetButtonPosition(int buttonIndex) const {
    const bool shown = buttonIndex >= 0 && buttonIndex < static_cast<int>(upgradeSlots.size());
    if (UpgradeSlot* slot = shown ? upgradeSlots[buttonIndex].Get() : nullptr)
        return slot->ButtonPosition();
    Norix::Log::Warning("The repair screen shows no slot " + std::to_string(buttonIndex) + ".", this);
    return nullptr;
}

UpgradeOffer SlotsViewController::GetUpgradeButtonType(const UpgradeSlotConfig& config,
                                                       int upgradeLevel) const {
    // With 3 upgrades, levels 0 to 2 look up prices 0 to 2, and level 3 has nothing left to sell.
    if (upgradeLevel >= config.GetUpgradesNumbers())
        return {UpgradeButtonType::Unknown, 0};
    const std::int32_t price = config.GetUpgradePrice(upgradeLevel);
    const std::int32_t coins = stateMachine ? stateMachine->CurrentCoinsAmount() : 0;
    return {coins < price ? UpgradeButtonType::NotEnough : UpgradeButtonType::Purchase, price};
}

void SlotsViewController::TryPurchaseUpgrade(std::int32_t price, std::int32_t slotIndex) {
    if (slotIndex < 0 || slotIndex >= static_cast<std::int32_t>(upgradeConfigs.size()) || !upgradeHandler)
        return;
    const Norix::Ref<UpgradeSlotConfig>& config = upgradeConfigs[slotIndex];
    if (!config)
        return;
    const UpgradeOffer offer = GetUpgradeButtonType(*config, LevelOf(*config));
    // Type and price must both match. A button shown as (Purchase, 100) when the coins have since
    // dropped to 80 now gives (NotEnough, 100), so the click only refreshes the slots.
    if (offer != UpgradeOffer{UpgradeButtonType::Purchase, price}) {
        UpdateSlotsView();
        return;
    }
    // Upgrade takes no arguments, so the chosen config waits here for the handler's callback.
    cacheUpgradeSlotConfig = config;
    upgradeHandler->TryPurchaseUpgrade(price, [this] { Upgrade(); });
}

void SlotsViewController::Upgrade() {
    const UpgradeSlotConfig* config = cacheUpgradeSlotConfig.Get();
    if (!config || !upgradeModel)
        return;
    const int level = LevelOf(*config);
    // The amount is looked up at the old level while the level stored is one higher: from level 2,
    // amount 2 goes in with level 3.
    upgradeModel->SetFromUI(config->UpgradeName(), static_cast<std::uint32_t>(level) + 1,
                            config->GetUpgradeAmount(level));
    // Every slot is refreshed, as the spent coins may put other upgrades out of reach, and
    // listeners are told only after that.
    UpdateSlotsView();
    if (UpgradeCallback.HasListeners())
        UpgradeCallback.Invoke();
}

int SlotsViewController::LevelOf(const UpgradeSlotConfig& config) const {
    // The upgrade's name is the model's key, so two configs with the same name share one level.
    // Without a model the level reads as 0.
    return upgradeModel ? upgradeModel->GetUpgradeLevelByKey(config.UpgradeName()) : 0;
}

void SlotsViewController::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "upgradeSlotTemplate", upgradeSlotTemplate);
}

}  // namespace Tractor::UI::Repair
