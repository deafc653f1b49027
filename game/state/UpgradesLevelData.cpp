// Unsigned levels travel through the visitor as 64-bit integers and are range-checked on the way in; a level
// outside the unsigned range is rejected and keeps its value.
#include "game/state/UpgradesLevelData.h"

#include <limits>
#include <string>

namespace Tractor {

namespace {

// Carries each level through the visitor in a wider signed integer, so that a negative or
// oversized number can be seen before it is narrowed. The same path serves writing and reading,
// and the level is assigned only after a read that passes the range check.
void LevelField(Norix::FieldVisitor& visitor, std::string_view name, std::uint32_t& level) {
    // Starts from the current level: that is what a writing visitor needs to see.
    std::int64_t wide = level;
    visitor.Visit(name, wide);
    if (!visitor.IsReading())
        return;
    // Must come before the cast, which would silently turn -1 into 4294967295.
    if (wide < 0 || wide > std::numeric_limits<std::uint32_t>::max()) {
        visitor.Reject(name, "expected a level from 0 to 4294967295, found " + std::to_string(wide));
        return;
    }
    level = static_cast<std::uint32_t>(wide);
}

}  // namespace

// All six parameters have the same type, so the compiler cannot catch levels passed in the wrong
// order.
UpgradesLevelData::UpgradesLevelData(std::uint32_t crusherDisksNumberLevel, std::uint32_t vehiclesLevel,
                                     std::uint32_t toothNumberLevel, std::uint32_t toothSizeLevel,
                                     std::uint32_t bodyCapacityLevel, std::uint32_t disckRotationSpeedLevel)
    : crusherDisksNumberLevel(crusherDisksNumberLevel),
      vehiclesLevel(vehiclesLevel),
      toothNumberLevel(toothNumberLevel),
      toothSizeLevel(toothSizeLevel),
      bodyCapacityLevel(bodyCapacityLevel),
      disckRotationSpeedLevel(disckRotationSpeedLevel) {}

void UpgradesLevelData::VisitFields(Norix::FieldVisitor& visitor) {
    LevelField(visitor, "crusherDisksNumberLevel", crusherDisksNumberLevel);
    LevelField(visitor, "vehiclesLevel", vehiclesLevel);
    LevelField(visitor, "toothNumberLevel", toothNumberLevel);
    LevelField(visitor, "toothSizeLevel", toothSizeLevel);
    LevelField(visitor, "bodyCapacityLevel", bodyCapacityLevel);
    LevelField(visitor, "disckRotationSpeedLevel", disckRotationSpeedLevel);
}

}  // namespace Tractor
