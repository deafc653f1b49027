// The level's view of the upgrade model, and the upgrade part of the saved progress: levels, amounts and the
// factors derived from them.
#pragma once

#include <cstdint>

#include "engine/core/FieldVisitor.h"
#include "game/state/UpgradesAmountData.h"
#include "game/state/UpgradesLevelData.h"

namespace Tractor {

struct GameUpgradesModel {
    UpgradesLevelData levels;
    UpgradesAmountData amounts;
    std::int32_t bodyCapacity = 0;
    float totalHitsMultiplier = 0.0f;           // factor of the miner's hit rate
    float speedMultiplier = 0.0f;               // factor of the driving speed
    float disksRotationSpeedMultiplier = 0.0f;  // always 0 from the model; the upgrade handler works it out
    float toothSizeMultiplier = 0.0f;           // factor of the tooth height

    void VisitFields(Norix::FieldVisitor& visitor);
};

}  // namespace Tractor
