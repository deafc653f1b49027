// One row of an upgrade's per-level table in the repair catalogue: the amount a purchase hands to the upgrade
// model and its price in coins. Not the upgrade model's record of the same name
// (game/upgrades/UpgradeData.h).
#pragma once

#include <cstdint>

#include "engine/core/FieldVisitor.h"

namespace Tractor::UI::Repair {

struct UpgradeData {
    std::int32_t amount = 0;
    std::int32_t price = 0;

    std::int32_t Amount() const { return amount; }
    std::int32_t Price() const { return price; }

    // Fields in order: "amount", "price".
    void VisitFields(Norix::FieldVisitor& visitor) {
        Norix::Field(visitor, "amount", amount);
        Norix::Field(visitor, "price", price);
    }
};

}  // namespace Tractor::UI::Repair
