// Amounts are written as floating-point numbers in their shortest form.
#include "game/state/UpgradesAmountData.h"

namespace Tractor {

// Converts whole amounts to floats and lists the six amounts for a visitor under their saved keys.
// The parameters share one type, so swapped arguments would compile unnoticed; their order matches
// the member order. Whole numbers up to 16777216 convert exactly, while larger ones may be
// rounded.
UpgradesAmountData::UpgradesAmountData(std::uint32_t crusherDisksNumberAmount, std::uint32_t vehiclesAmount,
                                       std::uint32_t toothNumberAmount, std::uint32_t toothSizeAmount,
                                       std::uint32_t bodyCapacityAmount,
                                       std::uint32_t disckRotationSpeedAmount)
    : crusherDisksNumberAmount(static_cast<float>(crusherDisksNumberAmount)),
      vehiclesAmount(static_cast<float>(vehiclesAmount)),
      toothNumberAmount(static_cast<float>(toothNumberAmount)),
      toothSizeAmount(static_cast<float>(toothSizeAmount)),
      bodyCapacityAmount(static_cast<float>(bodyCapacityAmount)),
      disckRotationSpeedAmount(static_cast<float>(disckRotationSpeedAmount)) {}

// The key strings must stay as they are for existing saves to be found; member names can change
// independently of them.
void UpgradesAmountData::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "crusherDisksNumberAmount", crusherDisksNumberAmount);
    Norix::Field(visitor, "vehiclesAmount", vehiclesAmount);
    Norix::Field(visitor, "toothNumberAmount", toothNumberAmount);
    Norix::Field(visitor, "toothSizeAmount", toothSizeAmount);
    Norix::Field(visitor, "bodyCapacityAmount", bodyCapacityAmount);
    Norix::Field(visitor, "disckRotationSpeedAmount", disckRotationSpeedAmount);
}

}  // namespace Tractor
