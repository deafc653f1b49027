// Ease curves: how a tween's progress (0 to 1 over its duration) maps to the share of the change applied.
#pragma once

#include <cstdint>

namespace Norix {

// Stored in data files as these integers. Back and Elastic overshoot beyond 0..1 on purpose.
enum class Ease : std::int32_t {
    Linear = 0,
    InQuad = 1,
    OutQuad = 2,
    InOutQuad = 3,
    InCubic = 4,
    OutCubic = 5,
    InOutCubic = 6,
    InSine = 7,
    OutSine = 8,
    InOutSine = 9,
    InQuart = 10,
    OutQuart = 11,
    InOutQuart = 12,
    InQuint = 13,
    OutQuint = 14,
    InOutQuint = 15,
    InExpo = 16,
    OutExpo = 17,
    InOutExpo = 18,
    InCirc = 19,
    OutCirc = 20,
    InOutCirc = 21,
    InBack = 22,
    OutBack = 23,
    InOutBack = 24,
    InElastic = 25,
    OutElastic = 26,
    InOutElastic = 27,
    InBounce = 28,
    OutBounce = 29,
    InOutBounce = 30,
};

// The ease every new tween starts with.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// True for the members listed above (data files may hold any integer).
bool IsKnownEase(Ease ease);

// The eased value of `t`, clamped to [0, 1] first; 0 gives 0 and 1 gives 1 for every curve.
// An unknown value eases as kDefaultEase.
float EvaluateEase(Ease ease, float t);

}  // namespace Norix
