// The derived factors are recomputed from levels and amounts on every GetForGame; nothing is cached.
#include "game/upgrades/UpgradeModel.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "game/upgrades/GeometricProgression.h"

namespace Tractor {

namespace {

// Nearest integer, exact halves to the even neighbour; values beyond the 32-bit range are clamped and NaN
// reads 0, so a tampered amount cannot produce an absurd capacity.
std::int32_t RoundHalfToEven(float value) {
    if (std::isnan(value))
        return 0;
    const double rounded = std::nearbyint(static_cast<double>(value));
    if (rounded <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (rounded >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(rounded);
}

}  // namespace

UpgradeModel::UpgradeModel() {
    for (const std::string_view key : {SawRing, SawTooth, SawSize, SawSpin, WheelsSpeed, BodyCapacity})
        Put(key, UpgradeData(1.0f, 0));
}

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

    GameUpgradesModel model;
    model.levels =
        UpgradesLevelData(ring.level, speed.level, tooth.level, size.level, capacity.level, spin.level);
    model.amounts.crusherDisksNumberAmount = ring.amount;
    model.amounts.vehiclesAmount = speed.amount;
    model.amounts.toothNumberAmount = tooth.amount;
    model.amounts.toothSizeAmount = size.amount;
    model.amounts.bodyCapacityAmount = capacity.amount;
    model.amounts.disckRotationSpeedAmount = spin.amount;
    model.bodyCapacity = RoundHalfToEven(capacity.amount);
    model.totalHitsMultiplier =
        MultiplierAsGeometricProgression(SawRing) * MultiplierAsGeometricProgression(SawSize) *
        MultiplierAsGeometricProgression(SawSpin) * MultiplierAsGeometricProgression(SawTooth);
    model.speedMultiplier = MultiplierAsGeometricProgression(WheelsSpeed);
    model.disksRotationSpeedMultiplier = 0.0f;
    model.toothSizeMultiplier = static_cast<float>(size.level) * 0.1f + 1.0f;
    return model;
}

void UpgradeModel::SetFromUI(std::string_view upgradedKey, std::uint32_t level, float value) {
    Put(upgradedKey, UpgradeData(value, level));
    UpgradedCallback.Invoke();
}

int UpgradeModel::GetUpgradeLevelByKey(std::string_view key) const {
    const auto found = upgrades.find(key);
    if (found == upgrades.end()) {
        Norix::Log::Warning("Upgrade key " + std::string(key) + " is not in the upgrade model.");
        return 0;
    }
    const std::uint32_t level = found->second.level;
    return level > static_cast<std::uint32_t>(std::numeric_limits<int>::max())
               ? std::numeric_limits<int>::max()
               : static_cast<int>(level);
}

float UpgradeModel::MultiplierAsGeometricProgression(std::string_view key) const {
    const UpgradeData& entry = Entry(key);
    return GeometricProgression(entry.amount, entry.level);
}

}  // namespace Tractor
