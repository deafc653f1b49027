// The checks every kind of upgrade description shares.
#include "game/ui/repair/UpgradeSlotConfig.h"

#include <array>
#include <string_view>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "game/upgrades/UpgradeModel.h"

namespace Tractor::UI::Repair {

namespace {
// Shared base logic for upgrade descriptions: Problem accepts a name only when it equals one of
// the keys below, then leaves the verdict on the levels to the kind's LevelsProblem. CheckLevel
// and PriceProblem are helpers for those kinds, covering the level range and the sign of a price.
constexpr std::array<std::string_view, 6> kKeys = {UpgradeModel::SawRing,     UpgradeModel::SawTooth,
                                                   UpgradeModel::SawSize,     UpgradeModel::SawSpin,
                                                   UpgradeModel::WheelsSpeed, UpgradeModel::BodyCapacity};
}

UpgradeSlotConfig::UpgradeSlotConfig(std::string upgradeName, std::string icon)
    : upgradeName(std::move(upgradeName)), icon(std::move(icon)) {}

// The key is tested first, so an unknown name is reported alone and the levels are not looked at.
std::string UpgradeSlotConfig::Problem() const {
    for (const std::string_view key : kKeys) {
        if (key == upgradeName)
            return LevelsProblem();
    }
    // This list is written by hand, so a key added to kKeys has to be added here too.
    return "upgradeName \"" + upgradeName + "\" is not one of RING, TOOTH, SIZE, SPIN, SPEED, CAPACITY";
}

// The range comes from the kind's own count: with 3 purchases, levels 0 to 2 pass and 3 is logged;
// with none, every level is refused.
bool UpgradeSlotConfig::CheckLevel(int level) const {
    if (level >= 0 && level < GetUpgradesNumbers())
        return true;
    Norix::Log::Error("Upgrade \"" + Path() + "\" has no level " + std::to_string(level) + ".", this);
    return false;
}

std::string UpgradeSlotConfig::PriceProblem(const std::string& field, std::int32_t price) {
    return price < 0 ? field + " is negative (" + std::to_string(price) + ")" : std::string();
}

void UpgradeSlotConfig::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "upgradeName", upgradeName);
    Norix::Field(visitor, "icon", icon);
}

}  // namespace Tractor::UI::Repair
