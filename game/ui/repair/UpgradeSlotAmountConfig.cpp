// Lookups into the per-level rows.
#include "game/ui/repair/UpgradeSlotAmountConfig.h"

#include <string>

namespace Tractor::UI::Repair {

// Answers for an upgrade by reading rows of upgradeDatas, the current level serving directly as
// the row number. Both lookups ask CheckLevel before they touch the vector and give 0 for a level
// it refuses. With three rows, levels 0 to 2 each have a next step, while level 3 is the highest
// and has none.
UpgradeSlotAmountConfig::UpgradeSlotAmountConfig(std::string upgradeName, std::string icon,
                                                 std::vector<UpgradeData> upgradeDatas)
    : UpgradeSlotConfig(std::move(upgradeName), std::move(icon)), upgradeDatas(std::move(upgradeDatas)) {}

float UpgradeSlotAmountConfig::GetUpgradeAmount(int upgradeLevel) const {
    return CheckLevel(upgradeLevel) ? static_cast<float>(upgradeDatas[upgradeLevel].Amount()) : 0.0f;
}

std::int32_t UpgradeSlotAmountConfig::GetUpgradePrice(int upgradeLevel) const {
    return CheckLevel(upgradeLevel) ? upgradeDatas[upgradeLevel].Price() : 0;
}

std::int32_t UpgradeSlotAmountConfig::GetUpgradesNumbers() const {
    return static_cast<std::int32_t>(upgradeDatas.size());
}

std::string UpgradeSlotAmountConfig::LevelsProblem() const {
    for (std::size_t row = 0; row < upgradeDatas.size(); ++row) {
        const std::string field = "upgradeDatas[" + std::to_string(row) + "]";
        const UpgradeData& data = upgradeDatas[row];
        // The first problem found ends the search, price before amount. If row 1 has a good price
        // and amount 0, the text is "upgradeDatas[1].amount is below 1 (0)".
        if (std::string problem = PriceProblem(field + ".price", data.Price()); !problem.empty())
            return problem;
        if (data.Amount() < 1)
            return field + ".amount is below 1 (" + std::to_string(data.Amount()) + ")";
    }
    // Empty text means no problem; a table without rows gets it as well.
    return {};
}

void UpgradeSlotAmountConfig::VisitFields(Norix::FieldVisitor& visitor) {
    UpgradeSlotConfig::VisitFields(visitor);
    Norix::Field(visitor, "upgradeDatas", upgradeDatas);
}

}  // namespace Tractor::UI::Repair
