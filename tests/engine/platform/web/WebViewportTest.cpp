// The page's geometry: the drawing buffer a phone's CSS size and pixel ratio give, touches in screen pixels, and
// the safe area the page's insets leave.
#include <gmock/gmock.h>

#include "engine/platform/web/WebViewport.h"

using namespace Norix;

namespace {

struct BufferCase {
    const char* name;
    Vec2 css;
    double ratio;
    int width, height;
};

class WebViewportBufferTest : public ::testing::TestWithParam<BufferCase> {};

TEST_P(WebViewportBufferTest, IsTheCanvasSizeInDevicePixels) {
    const WebViewport viewport(GetParam().css, GetParam().ratio);
    EXPECT_EQ(viewport.BufferWidth(), GetParam().width);
    EXPECT_EQ(viewport.BufferHeight(), GetParam().height);
}

// A ratio of zero or NaN is taken as 1. An empty canvas counts as one CSS pixel each way, hence
// 2x2 at ratio 2. The last case would be 5760x3240; its longer side is held to 4096 and the other
// shrinks with it, 3240 * 4096 / 5760 = 2304.
INSTANTIATE_TEST_SUITE_P(
    Phones, WebViewportBufferTest,
    ::testing::Values(BufferCase{"PortraitAtThree", {390.0f, 844.0f}, 3.0, 1170, 2532},
                      BufferCase{"LandscapeAtThree", {844.0f, 390.0f}, 3.0, 2532, 1170},
                      BufferCase{"FractionalRatioRounds", {412.0f, 915.0f}, 2.625, 1082, 2402},
                      BufferCase{"NoRatioCountsAsOne", {800.0f, 600.0f}, 0.0, 800, 600},
                      BufferCase{"NotANumberCountsAsOne", {800.0f, 600.0f}, std::nan(""), 800, 600},
                      BufferCase{"CollapsedCanvasIsOnePixel", {0.0f, 0.0f}, 2.0, 2, 2},
                      BufferCase{"HugeBufferKeepsItsShape", {1920.0f, 1080.0f}, 3.0, 4096, 2304}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WebViewportTest, TouchesLandOnScreenPixelsFromTheBottomLeft) {
    const WebViewport viewport(Vec2(390.0f, 844.0f), 3.0);
    EXPECT_EQ(viewport.ToScreenPixels(Vec2(0.0f, 0.0f)), Vec2(0.0f, 2532.0f));
    EXPECT_EQ(viewport.ToScreenPixels(Vec2(390.0f, 844.0f)), Vec2(1170.0f, 0.0f));
    // The page counts y downwards and the screen upwards, so y is flipped before scaling: (844 -
    // 600) * 3 = 732.
    EXPECT_EQ(viewport.ToScreenPixels(Vec2(195.0f, 600.0f)), Vec2(585.0f, 732.0f));
}

TEST(WebViewportTest, TheSafeAreaLeavesOutTheNotchAndTheHomeIndicator) {
    const WebViewport viewport(Vec2(390.0f, 844.0f), 3.0);
    // Insets are in CSS pixels and scale with the ratio: 47 at the top takes 141 and 34 at the
    // bottom takes 102. The rectangle starts at the bottom inset because y runs upwards.
    EXPECT_EQ(viewport.SafeArea(PageInsets{47.0f, 0.0f, 34.0f, 0.0f}),
              (UiRect{0.0f, 102.0f, 1170.0f, 2532.0f - 141.0f - 102.0f}));
    const WebViewport sideways(Vec2(844.0f, 390.0f), 3.0);
    EXPECT_EQ(sideways.SafeArea(PageInsets{0.0f, 47.0f, 21.0f, 47.0f}),
              (UiRect{141.0f, 63.0f, 2532.0f - 282.0f, 1170.0f - 63.0f}));
}

TEST(WebViewportTest, InsetsThatMakeNoSenseLeaveTheWholeScreen) {
    const WebViewport viewport(Vec2(390.0f, 844.0f), 3.0);
    const UiRect whole{0.0f, 0.0f, 1170.0f, 2532.0f};
    EXPECT_EQ(viewport.SafeArea(PageInsets{}), whole);
    // Negative and NaN insets take nothing away.
    EXPECT_EQ(viewport.SafeArea(PageInsets{-10.0f, std::nanf(""), -1.0f, 0.0f}), whole);
    // Together these ask for 1000 of the 844 CSS pixels, which would leave a negative height.
    EXPECT_EQ(viewport.SafeArea(PageInsets{500.0f, 0.0f, 500.0f, 0.0f}), whole);
}

}  // namespace
