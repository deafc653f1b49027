// The derived factors are recomputed from levels and amounts on every GetForGame (GameUpgradesModel::Derived,
// which also corrects saved records); nothing is cached.
#include "game/upgrades/UpgradeModel.h"

#include <limits>

#include "engine/core/Log.h"

namespace Tractor {

// Keeps an amount and a level per upgrade key and serves two sides. The game loads a saved record
// with SetFromGame and reads one back with GetForGame, while the screens store a purchase with
// SetFromUI, which then notifies the listeners. The six entries made here start at the neutral
// amount 1 and level 0; they have to exist from the start because GetForGame looks them up without
// checking.
UpgradeModel::UpgradeModel() {
    for (const std::string_view key : {SawRing, SawTooth, SawSize, SawSpin, WheelsSpeed, BodyCapacity})
        Put(key, UpgradeData(1.0f, 0));
}

// Overwrites the entry of a known key, or adds one; a std::string is built only for a new key.
void UpgradeModel::Put(std::string_view key, UpgradeData data) {
    const auto found = upgrades.find(key);
    if (found == upgrades.end()) {
        upgrades.emplace(std::string(key), data);
    } else {
        found->second = data;
    }
}

// Only for the six keys, which the constructor adds and nothing removes.
const UpgradeData& UpgradeModel::Entry(std::string_view key) const {
    return upgrades.find(key)->second;
}

// Only levels and amounts are read; the derived factors in the record are ignored, since
// GetForGame works them out again.
void UpgradeModel::SetFromGame(const GameUpgradesModel& model) {
    Put(SawRing, UpgradeData(model.amounts.crusherDisksNumberAmount, model.levels.crusherDisksNumberLevel));
    Put(SawTooth, UpgradeData(model.amounts.toothNumberAmount, model.levels.toothNumberLevel));
    Put(SawSize, UpgradeData(model.amounts.toothSizeAmount, model.levels.toothSizeLevel));
    Put(SawSpin, UpgradeData(model.amounts.disckRotationSpeedAmount, model.levels.disckRotationSpeedLevel));
    Put(WheelsSpeed, UpgradeData(model.amounts.vehiclesAmount, model.levels.vehiclesLevel));
    Put(BodyCapacity, UpgradeData(model.amounts.bodyCapacityAmount, model.levels.bodyCapacityLevel));
}

GameUpgradesModel UpgradeModel::GetForGame() const {
    const UpgradeData& ring = Entry(SawRing);
    const UpgradeData& tooth = Entry(SawTooth);
    const UpgradeData& size = Entry(SawSize);
    const UpgradeData& spin = Entry(SawSpin);
    const UpgradeData& speed = Entry(WheelsSpeed);
    const UpgradeData& capacity = Entry(BodyCapacity);

    UpgradesAmountData amounts;
    amounts.crusherDisksNumberAmount = ring.amount;
    amounts.vehiclesAmount = speed.amount;
    amounts.toothNumberAmount = tooth.amount;
    amounts.toothSizeAmount = size.amount;
    amounts.bodyCapacityAmount = capacity.amount;
    amounts.disckRotationSpeedAmount = spin.amount;
    // The levels are passed by position and share one type, so a swapped pair would still compile.
    // The order is disks, vehicle speed, tooth number, tooth size, capacity, spin, which differs
    // from the order of the keys in the constructor.
    return GameUpgradesModel::Derived(
        UpgradesLevelData(ring.level, speed.level, tooth.level, size.level, capacity.level, spin.level),
        amounts);
}

void UpgradeModel::SetFromUI(std::string_view upgradedKey, std::uint32_t level, float value) {
    // Stored before the callback, because a listener that calls GetForGame in response has to see
    // the new level. A key outside the six is stored as well, but GetForGame does not read it.
    Put(upgradedKey, UpgradeData(value, level));
    UpgradedCallback.Invoke();
}

int UpgradeModel::GetUpgradeLevelByKey(std::string_view key) const {
    const auto found = upgrades.find(key);
    if (found == upgrades.end()) {
        Norix::Log::Warning("Upgrade key " + std::string(key) + " is not in the upgrade model.");
        // An unknown key reads as level 0, the same as an upgrade not yet bought; only the warning
        // tells them apart.
        return 0;
    }
    const std::uint32_t level = found->second.level;
    // A level too large for an int is reported as the largest int: 3000000000 gives 2147483647
    // with a 32-bit int, not a negative level.
    return level > static_cast<std::uint32_t>(std::numeric_limits<int>::max())
               ? std::numeric_limits<int>::max()
               : static_cast<int>(level);
}

}  // namespace Tractor
