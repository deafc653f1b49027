// What a slot's button offers, always handed around with a price as an UpgradeOffer.
#pragma once

#include <cstdint>
#include <utility>

namespace Tractor::UI::Repair {

enum class UpgradeButtonType : std::int32_t {
    Unknown = 0,    // no purchase possible: the upgrade is at its highest level
    Purchase = 1,   // the coins suffice
    NotEnough = 2,  // the coins do not suffice
    Rewarded =
        3,  // declared for data that names it; nothing produces it, and a slot given it keeps its buttons
};

// A button type and the price that goes with it (0 for Unknown).
using UpgradeOffer = std::pair<UpgradeButtonType, std::int32_t>;

}  // namespace Tractor::UI::Repair
