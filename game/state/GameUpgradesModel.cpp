// Field order here is the key order of the saved JSON.
#include "game/state/GameUpgradesModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/state/GeometricProgression.h"

namespace Tractor {

namespace {

// Nearest integer, exact halves to the even neighbour; values beyond the 32-bit range are clamped and NaN
// reads 0, so a tampered amount cannot produce an absurd capacity.
std::int32_t RoundHalfToEven(float value) {
    // NaN has to be caught first: it compares false with both limits below, so it would reach the
    // final cast, where converting it to an integer is undefined.
    if (std::isnan(value))
        return 0;
    // nearbyint follows the current rounding mode, which by default sends ties to even: 2.5 gives
    // 2 and 3.5 gives 4. Double is used because it holds both 32-bit limits exactly, while a float
    // would round 2147483647 up to 2147483648.
    const double rounded = std::nearbyint(static_cast<double>(value));
    if (rounded <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (rounded >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(rounded);
}

// Formats a number for the fault texts with up to nine significant digits, enough to tell any two
// floats apart. Whole values come out without a decimal point, so 100 reads "100".
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

// Levels are unsigned, so only the upper bound needs a test: 100 passes, 101 becomes 0. The fault
// is added before the assignment because its text quotes the old level.
void CheckLevel(Norix::FieldFaults& faults, const std::string& path, const char* name, std::uint32_t& level) {
    if (level <= GameUpgradesModel::kMaxLevel)
        return;
    faults.Add(path + ".levels." + name, Number(level) + " is above " + Number(GameUpgradesModel::kMaxLevel),
               "0");
    level = 0;
}

// The accepted range is tested rather than the rejected one, so NaN, which fails both comparisons,
// is replaced too. The substitute 1 is neutral in a progression: GeometricProgression(1, n) is 1
// at every level n.
void CheckAmount(Norix::FieldFaults& faults, const std::string& path, const char* name, float& amount) {
    if (amount > 0.0f && amount <= GameUpgradesModel::kMaxAmount)
        return;
    faults.Add(path + ".amounts." + name,
               std::isnan(amount)
                   ? std::string("not a number")
                   : Number(amount) + " is outside 0 to " + Number(GameUpgradesModel::kMaxAmount),
               "1");
    amount = 1.0f;
}

// A factor outside (0, kMaxFactor] takes `derived`, itself kept within the bounds.
void CheckFactor(Norix::FieldFaults& faults, const std::string& path, const char* name, float& factor,
                 float derived) {
    if (factor > 0.0f && factor <= GameUpgradesModel::kMaxFactor)
        return;
    // Extreme but accepted inputs can still derive an unusable factor. 1000 at level 100 overflows
    // to infinity, which clamps to kMaxFactor, and infinity times a progression that underflowed
    // to 0 gives NaN. NaN is handled apart because std::clamp would return it unchanged. The lower
    // bound is the smallest positive normal float, since 0 itself is not accepted.
    derived = std::isnan(derived)
                  ? 1.0f
                  : std::clamp(derived, std::numeric_limits<float>::min(), GameUpgradesModel::kMaxFactor);
    faults.Add(path + "." + name,
               std::isnan(factor)
                   ? std::string("not a number")
                   : Number(factor) + " is outside 0 to " + Number(GameUpgradesModel::kMaxFactor),
               Number(derived));
    factor = derived;
}

}  // namespace

// The derived values are saved beside the levels and amounts they come from, so a loaded record
// may disagree with itself. Validate replaces just those out of range and keeps an in-range value
// as it was read.
void GameUpgradesModel::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "levels", levels);
    Norix::Field(visitor, "amounts", amounts);
    Norix::Field(visitor, "bodyCapacity", bodyCapacity);
    Norix::Field(visitor, "totalHitsMultiplier", totalHitsMultiplier);
    Norix::Field(visitor, "speedMultiplier", speedMultiplier);
    Norix::Field(visitor, "disksRotationSpeedMultiplier", disksRotationSpeedMultiplier);
    Norix::Field(visitor, "toothSizeMultiplier", toothSizeMultiplier);
}

// Works from its arguments alone and applies no bounds; Validate limits the results where it uses
// them.
GameUpgradesModel GameUpgradesModel::Derived(const UpgradesLevelData& levels,
                                             const UpgradesAmountData& amounts) {
    GameUpgradesModel model;
    model.levels = levels;
    model.amounts = amounts;
    // The amount is itself the capacity, so the capacity level plays no part: an amount of 12.5
    // gives 12 trunks.
    model.bodyCapacity = RoundHalfToEven(amounts.bodyCapacityAmount);
    // An upgrade at level 0 contributes a factor of 1 and drops out of the product. With ring
    // amount 1.5 at level 2, size amount 2 at level 1 and the others at level 0, the result is
    // 2.25 * 2 = 4.5.
    model.totalHitsMultiplier =
        GeometricProgression(amounts.crusherDisksNumberAmount, levels.crusherDisksNumberLevel) *
        GeometricProgression(amounts.toothSizeAmount, levels.toothSizeLevel) *
        GeometricProgression(amounts.disckRotationSpeedAmount, levels.disckRotationSpeedLevel) *
        GeometricProgression(amounts.toothNumberAmount, levels.toothNumberLevel);
    model.speedMultiplier = GeometricProgression(amounts.vehiclesAmount, levels.vehiclesLevel);
    model.disksRotationSpeedMultiplier = 0.0f;
    // Grows linearly with the level and ignores the size amount: level 3 gives 1.3.
    model.toothSizeMultiplier = static_cast<float>(levels.toothSizeLevel) * 0.1f + 1.0f;
    return model;
}

void GameUpgradesModel::Validate(Norix::FieldFaults& faults, const std::string& path) {
    // Levels and amounts are corrected before anything else because the fallback values below are
    // derived from them.
    CheckLevel(faults, path, "crusherDisksNumberLevel", levels.crusherDisksNumberLevel);
    CheckLevel(faults, path, "vehiclesLevel", levels.vehiclesLevel);
    CheckLevel(faults, path, "toothNumberLevel", levels.toothNumberLevel);
    CheckLevel(faults, path, "toothSizeLevel", levels.toothSizeLevel);
    CheckLevel(faults, path, "bodyCapacityLevel", levels.bodyCapacityLevel);
    CheckLevel(faults, path, "disckRotationSpeedLevel", levels.disckRotationSpeedLevel);
    CheckAmount(faults, path, "crusherDisksNumberAmount", amounts.crusherDisksNumberAmount);
    CheckAmount(faults, path, "vehiclesAmount", amounts.vehiclesAmount);
    CheckAmount(faults, path, "toothNumberAmount", amounts.toothNumberAmount);
    CheckAmount(faults, path, "toothSizeAmount", amounts.toothSizeAmount);
    CheckAmount(faults, path, "bodyCapacityAmount", amounts.bodyCapacityAmount);
    CheckAmount(faults, path, "disckRotationSpeedAmount", amounts.disckRotationSpeedAmount);

    const GameUpgradesModel derived = Derived(levels, amounts);
    if (bodyCapacity < 1 || bodyCapacity > kMaxBodyCapacity) {
        // An accepted amount can still round to no capacity at all: 0.4 gives 0, which is raised
        // to 1 here.
        const std::int32_t capacity = std::clamp(derived.bodyCapacity, 1, kMaxBodyCapacity);
        faults.Add(path + ".bodyCapacity",
                   Number(bodyCapacity) + " is outside 1 to " + Number(kMaxBodyCapacity), Number(capacity));
        bodyCapacity = capacity;
    }
    // disksRotationSpeedMultiplier is not among these checks: Derived sets it to 0, a value
    // CheckFactor does not accept.
    CheckFactor(faults, path, "totalHitsMultiplier", totalHitsMultiplier, derived.totalHitsMultiplier);
    CheckFactor(faults, path, "speedMultiplier", speedMultiplier, derived.speedMultiplier);
    CheckFactor(faults, path, "toothSizeMultiplier", toothSizeMultiplier, derived.toothSizeMultiplier);
}

}  // namespace Tractor
