// The kinds of pooled object, one pool each.
#pragma once

#include <cstdint>
#include <string>

namespace ObjectPool {

// "Polled" (not "Pooled") is the name the game's code is written against; keep the spelling.
enum class PolledObjectType : std::int32_t {
    Trunk1 = 0,
    Trunk2 = 1,
    Trunk3 = 2,
    CactusTrunkGreen = 3,
    CactusTrunkPurple = 4,
    CactusTrunkYellow = 5,
    DestructingParticles = 6,
    TractorUpgradeEffect = 7,
};

// The member's name ("Trunk1"); the decimal value for a value outside the enumeration.
std::string PolledObjectTypeName(PolledObjectType type);

}  // namespace ObjectPool
