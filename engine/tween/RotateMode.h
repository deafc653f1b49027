// How a rotation tween towards Euler angles chooses its way.
#pragma once

#include <cstdint>

namespace Norix {

enum class RotateMode : std::int32_t {
    // Each angle takes the shorter way, at most half a turn; an exact half turn goes the positive way, so
    // 0 -> 180 -> 360 about one axis keeps turning the same way.
    Fast = 0,
    // The angles go exactly from the start to the values given: 0 -> 720 turns twice.
    FastBeyond360 = 1,
};

}  // namespace Norix
