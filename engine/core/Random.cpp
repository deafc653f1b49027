// PCG-XSH-RR 64/32; integer ranges use rejection sampling so no value is favoured.
#include "engine/core/Random.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <random>

namespace Norix {

// Generates repeatable pseudo-random numbers from a 64-bit state that NextUInt advances once per
// draw. The ranges, unit values and points are all built on NextUInt, so an extra draw anywhere
// shifts every later result. Seeding sets both the state and the increment that selects the
// stream.
void Random::Seed(std::uint64_t seed) {
    state_ = 0;
    // The increment must be odd for the state to run through its full period. The shift drops the
    // seed's top bit, which still enters through state_ below.
    increment_ = (seed << 1u) | 1u;
    NextUInt();
    state_ += seed;
    NextUInt();
}

std::uint64_t Random::EntropySeed() {
    try {
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32u) | device();
    } catch (const std::exception&) {
        // No entropy source (a stripped-down sandbox): the clock still differs from launch to launch.
        return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
               static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    }
}

std::uint32_t Random::NextUInt() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // rot is 0 to 31. The mask turns a left shift by 32, which is undefined, into 0 when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Subtracted in 64 bits, since the span from the lowest to the highest int does not fit an
    // int.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // This is 2^32 modulo span. For a span of 6 it is 4, so draws 0 to 3 are repeated and the
    // remaining 4294967292 values divide evenly by 6.
    const std::uint32_t threshold = (0u - span) % span;
    for (;;) {
        const std::uint32_t r = NextUInt();
        if (r >= threshold) return static_cast<int>(minInclusive + static_cast<std::int64_t>(r % span));
    }
}

// 24 bits fit a float exactly, and dividing by 16777215 makes both 0 and 1 reachable.
float Random::Value() { return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

Vec2 Random::InsideUnitCircle() {
    const float angle = Value() * 2.0f * std::numbers::pi_v<float>;
    // Area grows with the square of the radius; without the root, points would crowd the centre.
    const float radius = std::sqrt(Value());
    return Vec2(std::cos(angle), std::sin(angle)) * radius;
}

Vec3 Random::OnUnitSphere() {
    const float z = Range(-1.0f, 1.0f);
    const float angle = Value() * 2.0f * std::numbers::pi_v<float>;
    // Rounding could push the difference just below zero, and the root would be NaN.
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return Vec3(r * std::cos(angle), r * std::sin(angle), z);
}

// Volume grows with the cube of the radius, hence the cube root.
Vec3 Random::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Value()); }

}  // namespace Norix
