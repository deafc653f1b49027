// One upgrade on the repair screen: its name, icon, level as a row of bars, and one of three buttons: buy
// (with the price), not enough coins (with the price) or highest level reached.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/repair/BarImage.h"
#include "game/ui/repair/SlotVisualizationSettingConfig.h"
#include "game/ui/repair/UpgradeButton.h"
#include "game/ui/repair/UpgradeButtonType.h"

namespace Tractor::UI::Repair {

class UpgradeSlot final : public Norix::Component {
public:
    // The buy button was clicked: (the price last offered, the slot's index).
    Norix::Event<std::int32_t, std::int32_t> TryPurchaseUpgradeCallback;

    // Set in the slot template (not owned).
    Norix::Ref<Norix::TextLabel> upgradeNameText;
    Norix::Ref<Norix::Image> background;
    Norix::Ref<Norix::Image> icon;
    Norix::Ref<Norix::RectTransform> buttonPoint;
    Norix::Ref<Norix::Transform> upgradeBarParent;
    Norix::Ref<SlotVisualizationSettingConfig> visualizationConfig;
    Norix::Ref<UpgradeButton> purchaseUpgradeButton;
    Norix::Ref<UpgradeButton> notEnoughUpgradeButton;
    Norix::Ref<UpgradeButton> maxUpgradeButton;

    // Shows the upgrade `name` with its `iconSprite` at `upgradeLevel`, offering `offer`.
    void InitView(std::int32_t slotIndex, const std::string& name, const std::string& iconSprite,
                  int upgradeLevel, const UpgradeOffer& offer);
    // Shows `upgradeLevel` and offers `offer`.
    void UpdateView(int upgradeLevel, const UpgradeOffer& offer);
    // Keeps the first `levels` bars of the level row and hides the others, so the row shows how many levels
    // the upgrade has (a template with fewer bars shows them all).
    void ShowLevelsNumber(int levels);
    // Greys the slot out for the tutorial: the inactive background, every bar in the inactive colours, no buy
    // or not-enough button, and the greyed-out button with `price` on the button point. A slot at its highest
    // level (no price) keeps its highest-level button instead.
    void Deactivate(std::optional<std::int32_t> price);

    // Where the slot's buttons sit.
    Norix::RectTransform* ButtonPosition() const { return buttonPoint.Get(); }
    std::int32_t CurrentPrice() const { return currentPrice; }
    std::int32_t Index() const { return index; }

    // The buy button's clicks reach TryPurchaseUpgradeCallback while the slot is enabled.
    void OnEnable() override;
    void OnDisable() override;

    // Fields in order: "upgradeNameText", "background", "icon", "buttonPoint", "upgradeBarParent",
    // "visualizationConfig", "purchaseUpgradeButton", "notEnoughUpgradeButton", "maxUpgradeButton".
    void VisitFields(Norix::FieldVisitor& visitor) override;

private:
    void InitUpgradeButton(const UpgradeOffer& offer);
    void TryPurchaseUpgrade();
    void SwitchButtonActivity(bool purchaseActivity, bool notEnoughActivity);
    void SetupUpgradeLevel(int upgradeLevel);
    void FillBarImage(int targetIndex);
    void ChangeBarColorSetting(const Norix::Color& backColor, const Norix::Color& fillColor);
    static void SetButtonActive(const Norix::Ref<UpgradeButton>& button, bool active);

    std::vector<Norix::Ref<BarImage>> upgradeBarImages;
    std::int32_t currentPrice = 0;
    std::int32_t index = 0;
    Norix::Connection purchaseClicks;
};

}  // namespace Tractor::UI::Repair
