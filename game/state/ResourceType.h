// The kinds of trunk, the game's one resource.
#pragma once

#include <cstdint>

namespace Tractor {

enum class ResourceType : std::int32_t {
    Trunk1 = 0,
    Trunk2 = 1,
    Trunk3 = 2,
    CactusTrunkGreen = 3,
    CactusTrunkYellow = 4,
    CactusTrunkPurple = 5,
};

}  // namespace Tractor
