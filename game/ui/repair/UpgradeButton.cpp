// Price text and click reporting.
#include "game/ui/repair/UpgradeButton.h"

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/ui/CheckedEnumField.h"

namespace Tractor::UI::Repair {

// Shows a price and passes the button's clicks on through ButtonClickCallback. The link is made in
// Start, which reads the type and the button at that moment, so both must be set by then.
void UpgradeButton::SetPrice(std::int32_t newPrice) {
    if (Norix::TextLabel* text = priceText.Get())
        text->SetText(std::to_string(newPrice));
}

Norix::SceneObject& UpgradeButton::GameObject() {
    if (!cacheGameObject)
        cacheGameObject = &GetSceneObject();
    // Kept after the first call, so showing and hiding the button repeatedly costs one lookup.
    return *cacheGameObject;
}

void UpgradeButton::Start() {
    if (upgradeButtonType == UpgradeButtonType::Unknown || !button)
        return;
    clicks = button->onClick.Connect([this] {
        // A click while nobody listens is dropped.
        if (ButtonClickCallback.HasListeners())
            ButtonClickCallback.Invoke();
    });
}

void UpgradeButton::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::CheckedEnumField(visitor, "upgradeButtonType", upgradeButtonType, UpgradeButtonType::Rewarded);
    Norix::Field(visitor, "button", button);
    Norix::Field(visitor, "priceText", priceText);
}

}  // namespace Tractor::UI::Repair
