// An upgrade with one coefficient for every level (a factor the upgrade model raises to the level) and a
// price per level: prices[L] is the price of the step from level L to L + 1.
#pragma once

#include <cstdint>
#include <vector>

#include "game/ui/repair/UpgradeSlotConfig.h"

namespace Tractor::UI::Repair {

class UpgradeSlotCoefficientConfig final : public UpgradeSlotConfig {
public:
    UpgradeSlotCoefficientConfig() = default;
    UpgradeSlotCoefficientConfig(std::string upgradeName, std::string icon, float amount,
                                 std::vector<std::int32_t> prices);

    // The coefficient, whatever the level (0, with an error, for a level it does not offer).
    float GetUpgradeAmount(int upgradeLevel) const override;
    // prices[L] (0, with an error, for a level it does not offer).
    std::int32_t GetUpgradePrice(int upgradeLevel) const override;
    // The number of prices.
    std::int32_t GetUpgradesNumbers() const override;

    // Fields in order: "upgradeName", "icon", "amount", "prices".
    void VisitFields(Norix::FieldVisitor& visitor) override;

protected:
    // A coefficient that is not a positive finite number, or a negative price.
    std::string LevelsProblem() const override;

private:
    float amount = 1.0f;
    std::vector<std::int32_t> prices;
};

}  // namespace Tractor::UI::Repair
