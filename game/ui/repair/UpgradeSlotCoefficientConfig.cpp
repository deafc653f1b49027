// The coefficient for every level and the price list.
#include "game/ui/repair/UpgradeSlotCoefficientConfig.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace Tractor::UI::Repair {

// Describes an upgrade whose amount is the same at each step while the price differs. The length
// of prices therefore sets the number of steps: four prices cover levels 0 to 3.
UpgradeSlotCoefficientConfig::UpgradeSlotCoefficientConfig(std::string upgradeName, std::string icon,
                                                           float amount, std::vector<std::int32_t> prices)
    : UpgradeSlotConfig(std::move(upgradeName), std::move(icon)), amount(amount), prices(std::move(prices)) {}

float UpgradeSlotCoefficientConfig::GetUpgradeAmount(int upgradeLevel) const {
    // The amount needs no index, but the level is still checked, so a level without a price gives
    // 0 here too.
    return CheckLevel(upgradeLevel) ? amount : 0.0f;
}

std::int32_t UpgradeSlotCoefficientConfig::GetUpgradePrice(int upgradeLevel) const {
    return CheckLevel(upgradeLevel) ? prices[upgradeLevel] : 0;
}

std::int32_t UpgradeSlotCoefficientConfig::GetUpgradesNumbers() const {
    return static_cast<std::int32_t>(prices.size());
}

std::string UpgradeSlotCoefficientConfig::LevelsProblem() const {
    // Both tests are needed: NaN fails the comparison with 0 and infinity is above it, so either
    // would pass as positive without isfinite.
    if (!std::isfinite(amount) || amount <= 0.0f) {
        char shown[32];
        // %g keeps the text short: -0.5 appears as "-0.5", where std::to_string would write
        // "-0.500000".
        std::snprintf(shown, sizeof shown, "%g", static_cast<double>(amount));
        return std::string("amount is not a positive number (") + shown + ")";
    }
    for (std::size_t level = 0; level < prices.size(); ++level) {
        if (std::string problem = PriceProblem("prices[" + std::to_string(level) + "]", prices[level]);
            !problem.empty())
            return problem;
    }
    return {};
}

void UpgradeSlotCoefficientConfig::VisitFields(Norix::FieldVisitor& visitor) {
    // The base class goes first to keep the name and icon ahead of these fields.
    UpgradeSlotConfig::VisitFields(visitor);
    Norix::Field(visitor, "amount", amount);
    Norix::Field(visitor, "prices", prices);
}

}  // namespace Tractor::UI::Repair
