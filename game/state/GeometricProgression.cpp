// The power is taken with the exponent as a float and the multiplier applied once more, in that order, so the
// factors agree to the last bit wherever they are computed.
#include "game/state/GeometricProgression.h"

#include <cmath>

namespace Tractor {

float GeometricProgression(float multiplier, std::uint32_t level) {
    if (level == 0)
        return 1.0f;
    return std::pow(multiplier, static_cast<float>(level - 1)) * multiplier;
}

}  // namespace Tractor
