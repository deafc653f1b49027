// The phase of a level that the screens, the cameras and the tutorial follow.
#pragma once

#include <cstdint>

namespace Tractor {

enum class GameState : std::int32_t {
    Initialization = 0,
    Game = 1,
    Repair = 2,
    Complete = 3,
};

}  // namespace Tractor
