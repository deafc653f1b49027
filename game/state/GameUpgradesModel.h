// The level's view of the upgrade model, and the upgrade part of the saved progress: levels, amounts and the
// factors derived from them.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/FieldFaults.h"
#include "engine/core/FieldVisitor.h"
#include "game/state/UpgradesAmountData.h"
#include "game/state/UpgradesLevelData.h"

namespace Tractor {

struct GameUpgradesModel {
    // Bounds no real game reaches (the catalogue has a handful of levels, amounts near 1 and capacities of a
    // few dozen trunks); beyond them a saved record is damaged or tampered with.
    static constexpr std::uint32_t kMaxLevel = 100;
    static constexpr float kMaxAmount = 1000.0f;
    static constexpr std::int32_t kMaxBodyCapacity = 1000;
    static constexpr float kMaxFactor = 10000.0f;

    UpgradesLevelData levels;
    UpgradesAmountData amounts;
    std::int32_t bodyCapacity = 0;
    float totalHitsMultiplier = 0.0f;           // factor of the miner's hit rate
    float speedMultiplier = 0.0f;               // factor of the driving speed
    float disksRotationSpeedMultiplier = 0.0f;  // always 0 from the model; the upgrade handler works it out
    float toothSizeMultiplier = 0.0f;           // factor of the tooth height

    void VisitFields(Norix::FieldVisitor& visitor);

    // The record of `levels` and `amounts` with the factors derived from them, writing P for the geometric
    // progression of an upgrade's amount at its level: capacity the capacity amount rounded (halves to even),
    // hits P(ring) * P(size) * P(spin) * P(tooth), speed P(speed), tooth size 1 + 0.1 * size level, spin 0.
    static GameUpgradesModel Derived(const UpgradesLevelData& levels, const UpgradesAmountData& amounts);

    // Replaces what a saved record cannot hold, recording each field under `path` in `faults`: a level above
    // kMaxLevel becomes 0, an amount that is not a number above 0 and at most kMaxAmount becomes 1, and a
    // capacity or factor outside its range takes the value Derived gives for the (corrected) levels and
    // amounts.
    void Validate(Norix::FieldFaults& faults, const std::string& path);
};

}  // namespace Tractor
