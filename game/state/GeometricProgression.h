// The factor of an upgrade at a level: 1 at level 0, otherwise multiplier^(level - 1) * multiplier, in single
// precision (multiplier 2 at level 3 gives 8).
#pragma once

#include <cstdint>

namespace Tractor {

float GeometricProgression(float multiplier, std::uint32_t level);

}  // namespace Tractor
