// The state of one upgrade in the upgrade model: its amount (the per-level factor or value) and its level.
#pragma once

#include <cstdint>

namespace Tractor {

struct UpgradeData {
    UpgradeData() = default;
    UpgradeData(float amount, std::uint32_t level) : amount(amount), level(level) {}

    float amount = 0.0f;
    std::uint32_t level = 0;
};

}  // namespace Tractor
