// Seedable random numbers with the same sequence on every platform (PCG32 with our own range mapping).
#pragma once

#include <cstdint>

#include "engine/core/MathTypes.h"

namespace Norix {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }

    void Seed(std::uint64_t seed);
    // A seed drawn from the system's entropy (different at every call), for runs that need not repeat.
    static std::uint64_t EntropySeed();
    std::uint32_t NextUInt();
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    float Value();
    Vec2 InsideUnitCircle();
    Vec3 InsideUnitSphere();
    Vec3 OnUnitSphere();

private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 0;
};

}  // namespace Norix
