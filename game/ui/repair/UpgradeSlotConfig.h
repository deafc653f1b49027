// The catalogue's description of one upgrade: the upgrade model's key (also the label of its slot), its icon,
// and per level the amount a purchase hands to the model and the price. Two kinds describe the levels: a
// table of rows (UpgradeSlotAmountConfig) or one coefficient with a price list
// (UpgradeSlotCoefficientConfig).
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Asset.h"

namespace Tractor::UI::Repair {

class UpgradeSlotConfig : public Norix::Asset {
public:
    // The upgrade model's key ("RING", "TOOTH", "SIZE", "SPIN", "SPEED", "CAPACITY") and the slot's label.
    const std::string& UpgradeName() const { return upgradeName; }
    // The slot's picture ("ui/upgrade_ring").
    const std::string& Icon() const { return icon; }

    // The amount handed to the upgrade model when the upgrade is bought at `upgradeLevel` (the level before
    // the purchase), for a level from 0 to GetUpgradesNumbers() - 1.
    virtual float GetUpgradeAmount(int upgradeLevel) const = 0;
    // The price in coins of the step from `upgradeLevel` to the level after it, for the same levels.
    virtual std::int32_t GetUpgradePrice(int upgradeLevel) const = 0;
    // How many purchases the upgrade offers, which is its highest level. ("Numbers" is the name the game's
    // code is written against; keep it.)
    virtual std::int32_t GetUpgradesNumbers() const = 0;

    // Why the upgrade cannot be offered (a key the model does not know, a negative price, an amount that is
    // not a positive number), or empty when it can.
    std::string Problem() const;

    // Fields in order: "upgradeName", "icon", then the kind's own.
    void VisitFields(Norix::FieldVisitor& visitor) override;

protected:
    UpgradeSlotConfig() = default;
    UpgradeSlotConfig(std::string upgradeName, std::string icon);

    // The kind's own problem with its levels, or empty.
    virtual std::string LevelsProblem() const = 0;
    // Whether `level` is one the upgrade offers; logs an error naming the asset when it is not.
    bool CheckLevel(int level) const;
    // "{field} is negative ({price})" for a price below 0, else empty.
    static std::string PriceProblem(const std::string& field, std::int32_t price);

private:
    std::string upgradeName;
    std::string icon;
};

}  // namespace Tractor::UI::Repair
