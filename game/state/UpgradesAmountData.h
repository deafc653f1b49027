// The amounts of the six upgrades, as saved with the progress.
#pragma once

#include <cstdint>

#include "engine/core/FieldVisitor.h"

namespace Tractor {

struct UpgradesAmountData {
    UpgradesAmountData() = default;
    // Each whole amount is stored as a float.
    UpgradesAmountData(std::uint32_t crusherDisksNumberAmount, std::uint32_t vehiclesAmount,
                       std::uint32_t toothNumberAmount, std::uint32_t toothSizeAmount,
                       std::uint32_t bodyCapacityAmount, std::uint32_t disckRotationSpeedAmount);

    float crusherDisksNumberAmount = 0.0f;
    float vehiclesAmount = 0.0f;
    float toothNumberAmount = 0.0f;
    float toothSizeAmount = 0.0f;
    float bodyCapacityAmount = 0.0f;
    // "disck" is the saved files' key for the spin amount; renaming it would lose the players' amounts.
    float disckRotationSpeedAmount = 0.0f;

    void VisitFields(Norix::FieldVisitor& visitor);
};

}  // namespace Tractor
