// Where the level sequencing stands: loading a level scene, holding it loaded, or running it.
#pragma once

#include <cstdint>

namespace Tractor {

enum class LevelStage : std::int32_t {
    Load = 0,       // a level scene's background load is being started
    WaitStart = 1,  // loaded in the background, activation held back
    Run = 2,        // the level scene is active and playing
};

}  // namespace Tractor
