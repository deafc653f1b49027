// An upgrade described row by row: row L is the step from level L to L + 1, with the amount it hands to the
// upgrade model (a body capacity, say) and its price.
#pragma once

#include <vector>

#include "game/ui/repair/UpgradeData.h"
#include "game/ui/repair/UpgradeSlotConfig.h"

namespace Tractor::UI::Repair {

class UpgradeSlotAmountConfig final : public UpgradeSlotConfig {
public:
    UpgradeSlotAmountConfig() = default;
    UpgradeSlotAmountConfig(std::string upgradeName, std::string icon, std::vector<UpgradeData> upgradeDatas);

    // Row L's amount as a float (0, with an error, for a level the table has no row of).
    float GetUpgradeAmount(int upgradeLevel) const override;
    // Row L's price (0, with an error, for a level the table has no row of).
    std::int32_t GetUpgradePrice(int upgradeLevel) const override;
    // The number of rows.
    std::int32_t GetUpgradesNumbers() const override;

    // Fields in order: "upgradeName", "icon", "upgradeDatas".
    void VisitFields(Norix::FieldVisitor& visitor) override;

protected:
    // A row with a negative price or an amount below 1.
    std::string LevelsProblem() const override;

private:
    // "Datas" is the name the catalogue files use; keep it.
    std::vector<UpgradeData> upgradeDatas;
};

}  // namespace Tractor::UI::Repair
