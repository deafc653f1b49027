// The slot's level row and its buttons.
#include "game/ui/repair/UpgradeSlot.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Template.h"

namespace Tractor::UI::Repair {

// Shows one upgrade and reports clicks on its buy button. InitView sets what stays fixed and hands
// over to UpdateView, which gathers the bars, fills one per reached level and shows the button
// that fits the offer. The offered price is stored, and a click sends it with the slot's index
// through TryPurchaseUpgradeCallback; coins and levels are changed elsewhere. Deactivate works on
// the bars gathered by UpdateView, so it belongs after InitView. Template parts may be unset and
// are tested before use.
void UpgradeSlot::InitView(std::int32_t slotIndex, const std::string& name, const std::string& iconSprite,
                           int upgradeLevel, const UpgradeOffer& offer) {
    index = slotIndex;
    if (Norix::TextLabel* label = upgradeNameText.Get())
        label->SetText(name);
    if (Norix::Image* picture = icon.Get())
        picture->SetSprite(iconSprite);
    UpdateView(upgradeLevel, offer);
}

void UpgradeSlot::UpdateView(int upgradeLevel, const UpgradeOffer& offer) {
    SetupUpgradeLevel(upgradeLevel);
    InitUpgradeButton(offer);
}

void UpgradeSlot::ShowLevelsNumber(int levels) {
    if (!upgradeBarParent)
        return;
    std::vector<BarImage*> bars;
    upgradeBarParent->GetSceneObject().GetComponentsInChildren(bars, true);
    // With 5 bars and 3 levels, bars 0 to 2 are shown and bars 3 and 4 are hidden. A count of 0
    // hides the whole row.
    for (std::size_t bar = 0; bar < bars.size(); ++bar)
        bars[bar]->GetSceneObject().SetActive(static_cast<int>(bar) < levels);
}

void UpgradeSlot::InitUpgradeButton(const UpgradeOffer& offer) {
    const auto [type, price] = offer;
    switch (type) {
        case UpgradeButtonType::Purchase:
        case UpgradeButtonType::NotEnough: {
            const bool purchase = type == UpgradeButtonType::Purchase;
            SwitchButtonActivity(purchase, !purchase);
            // Stored for both kinds of offer and even when the button is unset, so CurrentPrice
            // matches the last priced offer.
            currentPrice = price;
            if (UpgradeButton* shown = (purchase ? purchaseUpgradeButton : notEnoughUpgradeButton).Get())
                shown->SetPrice(price);
            break;
        }
        case UpgradeButtonType::Unknown:
            // Only the two priced buttons are covered by this call, so the highest-level button is
            // switched on separately. currentPrice keeps its old value, which the hidden buy
            // button does not send.
            SwitchButtonActivity(false, false);
            SetButtonActive(maxUpgradeButton, true);
            break;
        case UpgradeButtonType::Rewarded:
            break;
    }
}

void UpgradeSlot::TryPurchaseUpgrade() {
    TryPurchaseUpgradeCallback.Invoke(currentPrice, index);
}

void UpgradeSlot::SwitchButtonActivity(bool purchaseActivity, bool notEnoughActivity) {
    SetButtonActive(purchaseUpgradeButton, purchaseActivity);
    SetButtonActive(notEnoughUpgradeButton, notEnoughActivity);
}

void UpgradeSlot::SetButtonActive(const Norix::Ref<UpgradeButton>& button, bool active) {
    if (UpgradeButton* shown = button.Get())
        shown->GameObject().SetActive(active);
}

void UpgradeSlot::SetupUpgradeLevel(int upgradeLevel) {
    // Gathered afresh at each update, so the list follows the bars now under the parent. Without a
    // parent it stays empty and no bar is filled.
    upgradeBarImages.clear();
    if (upgradeBarParent) {
        std::vector<BarImage*> bars;
        upgradeBarParent->GetSceneObject().GetComponentsInChildren(bars);
        upgradeBarImages.assign(bars.begin(), bars.end());
    }
    // Bars count from 0 and levels from 1: level 2 fills bars 0 and 1, and level 0 fills none.
    for (int bar = 0; bar < upgradeLevel; ++bar)
        FillBarImage(bar);
}

void UpgradeSlot::FillBarImage(int targetIndex) {
    // A level beyond the row is ignored: with 3 bars and level 5, the calls for 3 and 4 return
    // here.
    if (targetIndex >= static_cast<int>(upgradeBarImages.size()) || !visualizationConfig)
        return;
    if (BarImage* bar = upgradeBarImages[targetIndex].Get())
        bar->FillImage(visualizationConfig->FillBarColor());
}

void UpgradeSlot::Deactivate(std::optional<std::int32_t> price) {
    const SlotVisualizationSettingConfig* look = visualizationConfig.Get();
    if (!look)
        return;
    if (Norix::Image* back = background.Get())
        back->SetSprite(look->InactiveBackgroundIconSprite());
    ChangeBarColorSetting(look->InactiveBackBarColor(), look->InactiveFillBarColor());
    // Leaves the highest-level button alone, which is how a slot without a price keeps it.
    SwitchButtonActivity(false, false);
    // The greyed-out button needs a price, a template and a place to stand. If one is missing, the
    // background and bars have still been changed.
    if (!price || !look->InactiveButtonTemplate() || !buttonPoint)
        return;
    if (Norix::SceneObject* made =
            Norix::Instantiate(*look->InactiveButtonTemplate(), &buttonPoint->GetTransform())) {
        // A template without an UpgradeButton still appears, just with no price written on it.
        if (UpgradeButton* greyed = made->GetComponent<UpgradeButton>())
            greyed->SetPrice(*price);
    }
}

void UpgradeSlot::ChangeBarColorSetting(const Norix::Color& backColor, const Norix::Color& fillColor) {
    for (const Norix::Ref<BarImage>& entry : upgradeBarImages) {
        if (BarImage* bar = entry.Get())
            bar->ChangeColorSetting(backColor, fillColor);
    }
}

void UpgradeSlot::OnEnable() {
    // The connection lives from enable to disable; OnDisable cuts it, so a disabled slot sends no
    // purchase.
    if (UpgradeButton* purchase = purchaseUpgradeButton.Get())
        purchaseClicks = purchase->ButtonClickCallback.Connect(this, &UpgradeSlot::TryPurchaseUpgrade);
}

void UpgradeSlot::OnDisable() {
    purchaseClicks.Disconnect();
}

void UpgradeSlot::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "upgradeNameText", upgradeNameText);
    Norix::Field(visitor, "background", background);
    Norix::Field(visitor, "icon", icon);
    Norix::Field(visitor, "buttonPoint", buttonPoint);
    Norix::Field(visitor, "upgradeBarParent", upgradeBarParent);
    Norix::Field(visitor, "visualizationConfig", visualizationConfig);
    Norix::Field(visitor, "purchaseUpgradeButton", purchaseUpgradeButton);
    Norix::Field(visitor, "notEnoughUpgradeButton", notEnoughUpgradeButton);
    Norix::Field(visitor, "maxUpgradeButton", maxUpgradeButton);
}

}  // namespace Tractor::UI::Repair
