// How a looping tween starts its next loop.
#pragma once

#include <cstdint>

namespace Norix {

enum class LoopType : std::int32_t {
    Restart = 0,      // every loop plays from the start again
    Yoyo = 1,         // every other loop plays backwards (there and back)
    Incremental = 2,  // every loop continues from where the last one ended (single tweens; sequences restart)
};

}  // namespace Norix
