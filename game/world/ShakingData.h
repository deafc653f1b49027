// The phase of the shake the miner plays on a destructible object while it hits it.
#pragma once

namespace Tractor {

struct ShakingData {
    float progress = 0.0f;
};

}  // namespace Tractor
