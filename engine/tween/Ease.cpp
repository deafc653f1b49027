// The standard ease families written out as closed-form curves.
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Norix {

namespace {

// Maps a tween's progress to an eased value. EvaluateEase clamps the input, returns both ends
// untouched and picks a curve by enum value. Several families are written once as an in curve: the
// out form is 1 - in(1 - t), and InOut joins two half-size copies. Bounce goes the other way, with
// the out curve written down and the in curve mirrored from it.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
// InOut halves its curve, so a larger factor is needed to keep the dip at about 0.1, the same
// depth kBack gives the plain in curve.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas that meet at height 1. Since n is d squared, the first reaches 1 at t = 1/d. Each
// later one is centred on the t subtracted from it and lifted by its constant: the second spans
// 0.5/d either side of its centre, adding 0.25 to 0.75. Changing one constant alone opens a jump
// between arcs.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In-out from an in curve: the first half runs it on 2t, the second half mirrors it.
template <class In>
float InOut(float t, In in) {
    // With a square curve, t = 0.25 gives 0.25 * 0.5 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
    // The halves meet at 0.5 only if in(1) is 1.
    return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

float InPower(float t, int power) {
    float result = 1.0f;
    for (int i = 0; i < power; ++i)
        result *= t;
    return result;
}

float OutPower(float t, int power) {
    // The in curve turned half a turn: for power 2, t = 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
    return 1.0f - InPower(1.0f - t, power);
}

float InElastic(float t) {
    // At 0 the formula would leave a small remainder of about -0.0005. InOut does pass in exactly
    // 1, at its midpoint.
    if (t <= 0.0f || t >= 1.0f)
        return t;
    // The swing doubles with every 0.1 of t, and one full wave takes 0.3 of t.
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * (2.0f * kPi / 3.0f));
}

float InExpo(float t) {
    // Without the test, the curve would start at 2 to the power -10, about 0.001, instead of 0.
    return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
}

float InCirc(float t) {
    // The max keeps the square root real if t ever exceeds 1.
    return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
}

// Goes below zero before rising: with c = kBack the lowest value is about -0.1, near t = 0.42. The
// mirrored out curve therefore peaks near 1.1.
float InBack(float t, float c) {
    return (c + 1.0f) * t * t * t - c * t * t;
}

}  // namespace

bool IsKnownEase(Ease ease) {
    // A plain range test, which works because the enum values run without gaps from Linear to
    // InOutBounce. A new member must keep them so, and one added at the end must replace the upper
    // bound.
    const auto value = static_cast<std::int32_t>(ease);
    return value >= static_cast<std::int32_t>(Ease::Linear) &&
           value <= static_cast<std::int32_t>(Ease::InOutBounce);
}

float EvaluateEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Returning the ends here keeps them exact for every curve, free of rounding in the power and
    // sine terms.
    if (t == 0.0f || t == 1.0f)
        return t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOut(t, [](float x) { return InPower(x, 2); });
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOut(t, [](float x) { return InPower(x, 3); });
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return 0.5f - 0.5f * std::cos(t * kPi);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOut(t, [](float x) { return InPower(x, 4); });
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOut(t, [](float x) { return InPower(x, 5); });
        case Ease::InExpo:
            return InExpo(t);
        case Ease::OutExpo:
            return 1.0f - InExpo(1.0f - t);
        case Ease::InOutExpo:
            return InOut(t, InExpo);
        case Ease::InCirc:
            return InCirc(t);
        case Ease::OutCirc:
            return 1.0f - InCirc(1.0f - t);
        case Ease::InOutCirc:
            return InOut(t, InCirc);
        case Ease::InBack:
            return InBack(t, kBack);
        case Ease::OutBack:
            return 1.0f - InBack(1.0f - t, kBack);
        case Ease::InOutBack:
            return InOut(t, [](float x) { return InBack(x, kBackInOut); });
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return 1.0f - InElastic(1.0f - t);
        case Ease::InOutElastic:
            return InOut(t, InElastic);
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(t, [](float x) { return 1.0f - OutBounce(1.0f - x); });
    }
    // Reached only by values without a case. The recursion goes one level deep, because
    // kDefaultEase has a case of its own.
    return EvaluateEase(kDefaultEase, t);
}

}  // namespace Norix
