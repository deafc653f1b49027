// Ease curves: fixed ends, known midpoints and the shapes that overshoot on purpose.
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using namespace Norix;

namespace {

// Checks EvaluateEase against a table of curves and then three special cases: progress outside 0
// to 1, the elastic curves, and an enum value that is not known. A table row holds the curve with
// its expected value at a quarter and at half progress. The parameterized test runs once per row
// and also checks that the curve starts at 0 and ends at 1.
struct EaseCase {
    Ease ease;
    float quarter;
    float half;
};

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, StartsAtZeroEndsAtOneAndPassesItsKnownPoints) {
    const EaseCase c = GetParam();
    EXPECT_FLOAT_EQ(EvaluateEase(c.ease, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(EvaluateEase(c.ease, 1.0f), 1.0f);
    // The inner points get a wider tolerance than the ends because the table holds rounded
    // decimals.
    EXPECT_NEAR(EvaluateEase(c.ease, 0.25f), c.quarter, 1e-4f);
    EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.half, 1e-4f);
}

// The values can be worked out by hand: InQuad at a quarter is 0.25 * 0.25 = 0.0625, and OutQuad
// is its mirror, 1 - 0.75 * 0.75 = 0.4375. The Back rows leave the unit range, below 0 for InBack
// and above 1 for OutBack, so results must not be clamped.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseTable,
    ::testing::Values(
        EaseCase{Ease::Linear, 0.25f, 0.5f}, EaseCase{Ease::InQuad, 0.0625f, 0.25f},
        EaseCase{Ease::OutQuad, 0.4375f, 0.75f}, EaseCase{Ease::InOutQuad, 0.125f, 0.5f},
        EaseCase{Ease::InCubic, 0.015625f, 0.125f}, EaseCase{Ease::OutCubic, 0.578125f, 0.875f},
        EaseCase{Ease::InOutCubic, 0.0625f, 0.5f}, EaseCase{Ease::InSine, 0.0761205f, 0.2928932f},
        EaseCase{Ease::OutSine, 0.3826834f, 0.7071068f}, EaseCase{Ease::InOutSine, 0.1464466f, 0.5f},
        EaseCase{Ease::InQuart, 0.00390625f, 0.0625f}, EaseCase{Ease::OutQuart, 0.6835938f, 0.9375f},
        EaseCase{Ease::InOutQuart, 0.03125f, 0.5f}, EaseCase{Ease::InQuint, 0.0009766f, 0.03125f},
        EaseCase{Ease::OutQuint, 0.7626953f, 0.96875f}, EaseCase{Ease::InOutQuint, 0.015625f, 0.5f},
        EaseCase{Ease::InExpo, 0.0055243f, 0.03125f}, EaseCase{Ease::OutExpo, 0.8232233f, 0.96875f},
        EaseCase{Ease::InOutExpo, 0.015625f, 0.5f}, EaseCase{Ease::InCirc, 0.0317542f, 0.1339746f},
        EaseCase{Ease::OutCirc, 0.6614378f, 0.8660254f}, EaseCase{Ease::InOutCirc, 0.0669873f, 0.5f},
        EaseCase{Ease::InBack, -0.0641365f, -0.0876975f}, EaseCase{Ease::OutBack, 0.8174097f, 1.0876975f},
        EaseCase{Ease::InBounce, 0.0273438f, 0.234375f}, EaseCase{Ease::OutBounce, 0.4726563f, 0.765625f},
        EaseCase{Ease::InOutBounce, 0.1171875f, 0.5f}));

TEST(Ease, ClampsProgressOutsideTheUnitRange) {
    // Without clamping the input, 1 - (1 - t)^2 would give -1.25 at -0.5 and 0.75 at 1.5.
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutQuad, -0.5f), 0.0f);
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutQuad, 1.5f), 1.0f);
}

TEST(Ease, ElasticOvershootsAndSettles) {
    float highest = 0.0f;
    // Samples 0.01 to 0.99 and leaves out both ends, so a peak above 1 has to come from inside the
    // curve.
    for (int i = 1; i < 100; ++i)
        highest = std::max(highest, EvaluateEase(Ease::OutElastic, i / 100.0f));
    EXPECT_GT(highest, 1.0f);
    EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.99f), 1.0f, 0.01f);
    EXPECT_NEAR(EvaluateEase(Ease::InOutElastic, 0.5f), 0.5f, 1e-4f);
}

TEST(Ease, UnknownValueFromDataEasesAsTheDefault) {
    const auto unknown = static_cast<Ease>(99);
    EXPECT_FALSE(IsKnownEase(unknown));
    EXPECT_TRUE(IsKnownEase(Ease::InOutBounce));
    // An unknown value must fall back instead of failing; at half progress the default OutQuad
    // gives 0.75.
    EXPECT_FLOAT_EQ(EvaluateEase(unknown, 0.5f), EvaluateEase(kDefaultEase, 0.5f));
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

}  // namespace
