// One button of an upgrade slot (buy, not enough coins, highest level, greyed out): what it is for, its
// button and, when it shows one, its price.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/repair/UpgradeButtonType.h"

namespace Norix {
class SceneObject;
}

namespace Tractor::UI::Repair {

class UpgradeButton final : public Norix::Component {
public:
    // A click, from the first frame on, on a button whose type is not Unknown.
    Norix::Event<> ButtonClickCallback;

    // Set in the template. The price text may be unset: then no price is shown.
    UpgradeButtonType upgradeButtonType = UpgradeButtonType::Unknown;
    Norix::Ref<Norix::Button> button;
    Norix::Ref<Norix::TextLabel> priceText;

    // The price text becomes `newPrice` in plain decimal.
    void SetPrice(std::int32_t newPrice);
    // The button's own scene object (looked up once).
    Norix::SceneObject& GameObject();

    // Reports clicks unless the type is Unknown.
    void Start() override;

    // Fields in order: "upgradeButtonType", "button", "priceText".
    void VisitFields(Norix::FieldVisitor& visitor) override;

private:
    Norix::SceneObject* cacheGameObject = nullptr;
    Norix::Connection clicks;
};

}  // namespace Tractor::UI::Repair
