// Where content sits in a box: three rows (upper, middle, lower) by three columns (left, centre, right).
// Text labels align their lines with it, layout groups their children.
#pragma once

#include <cstdint>

namespace Norix {

enum class Alignment : std::int32_t {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};

// How far along the free space the content sits: 0 left, 0.5 centre, 1 right.
constexpr float AlignmentFromLeft(Alignment alignment) {
    return static_cast<float>(static_cast<std::int32_t>(alignment) % 3) * 0.5f;
}
// 0 upper, 0.5 middle, 1 lower.
constexpr float AlignmentFromTop(Alignment alignment) {
    return static_cast<float>(static_cast<std::int32_t>(alignment) / 3) * 0.5f;
}

}  // namespace Norix
