// The levels of the six upgrades, as saved with the progress.
#pragma once

#include <cstdint>

#include "engine/core/FieldVisitor.h"

namespace Tractor {

struct UpgradesLevelData {
    UpgradesLevelData() = default;
    UpgradesLevelData(std::uint32_t crusherDisksNumberLevel, std::uint32_t vehiclesLevel,
                      std::uint32_t toothNumberLevel, std::uint32_t toothSizeLevel,
                      std::uint32_t bodyCapacityLevel, std::uint32_t disckRotationSpeedLevel);

    std::uint32_t crusherDisksNumberLevel = 0;
    std::uint32_t vehiclesLevel = 0;
    std::uint32_t toothNumberLevel = 0;
    std::uint32_t toothSizeLevel = 0;
    std::uint32_t bodyCapacityLevel = 0;
    // "disck" is the saved files' key for the spin level; renaming it would lose the players' levels.
    std::uint32_t disckRotationSpeedLevel = 0;

    // Levels are written as integers; a negative or too large level read is rejected through the visitor.
    void VisitFields(Norix::FieldVisitor& visitor);
};

}  // namespace Tractor
