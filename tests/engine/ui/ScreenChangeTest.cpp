// Screen changes: canvases scale one reference layout to portrait, tall and landscape screens, and a change of
// size, orientation or safe area reaches listeners once, in time for the frame's layout.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/ui/UiFixture.h"

namespace NorixTest {
namespace {

using Norix::Canvas;
using Norix::Vec2;

// The canvas size is in reference pixels and equals the screen size divided by the scale. The
// match value matters only to the MatchWidthOrHeight rows; the other modes choose between the two
// ratios themselves.
struct ScaleCase {
    const char* name;
    Canvas::ScreenMatchMode mode;
    float match;
    Vec2 screen;
    float scale;
    Vec2 canvasSize;
};

class CanvasScaleTest : public UiFixture, public ::testing::WithParamInterface<ScaleCase> {};

// A phone layout designed at 720 x 1280.
TEST_P(CanvasScaleTest, ScalesTheReferenceLayoutToTheScreen) {
    const ScaleCase& c = GetParam();
    GetScreen().SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    Canvas& canvas = MakeCanvas("Canvas", {720, 1280}, c.match);
    // The mode is changed after the canvas exists, and the scale is read without a layout, so the
    // setter must take effect at once.
    canvas.SetMatchMode(c.mode);
    EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f);
    // The tolerance is wide because an expected size such as 2275.56 is itself rounded.
    EXPECT_NEAR(canvas.CanvasSize().x, c.canvasSize.x, 0.05f);
    EXPECT_NEAR(canvas.CanvasSize().y, c.canvasSize.y, 0.05f);
}

using Mode = Canvas::ScreenMatchMode;

// Expand takes the smaller of the width and height ratios, Shrink the larger. On the tall phone
// these are 1080 / 720 = 1.5 and 2400 / 1280 = 1.875, so Expand keeps the width of 720 and grows
// the height to 2400 / 1.5 = 1600, while Shrink keeps the height and cuts the width to 1080 /
// 1.875 = 576.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaleTest,
    ::testing::Values(
        ScaleCase{"ExpandAtTheReference", Mode::Expand, 0, {720, 1280}, 1.0f, {720, 1280}},
        ScaleCase{"ExpandOnATallPhoneGainsHeight", Mode::Expand, 0, {1080, 2400}, 1.5f, {720, 1600}},
        ScaleCase{"ExpandInLandscapeGainsWidth", Mode::Expand, 0, {1280, 720}, 0.5625f, {2275.56f, 1280}},
        ScaleCase{"ShrinkOnATallPhoneLosesWidth", Mode::Shrink, 0, {1080, 2400}, 1.875f, {576, 1280}},
        ScaleCase{"ShrinkInLandscapeLosesHeight", Mode::Shrink, 0, {1280, 720}, 1.77778f, {720, 405}},
        ScaleCase{"MatchWidthOnATallPhone", Mode::MatchWidthOrHeight, 0, {1080, 2400}, 1.5f, {720, 1600}},
        ScaleCase{"MatchHeightInLandscape", Mode::MatchWidthOrHeight, 1, {1280, 720}, 0.5625f, {2275.56f, 1280}}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

class ScreenChangeTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        StepFrames(1);  // the fixture's own resize has been told
        // Added only after that first frame, so the list starts empty and holds just what the test
        // itself causes.
        GetScreen().ScreenChangedCallback.Add([this](const Norix::Screen& screen) {
            notices_.push_back({static_cast<float>(screen.Width()), static_cast<float>(screen.Height())});
        });
    }

    // One entry per notice, holding the screen size told, so tests can check both how often and
    // with what listeners were called.
    std::vector<Vec2> notices_;
};

TEST_F(ScreenChangeTest, ChangesOfOneFrameAreToldOnceAtTheNextLayout) {
    GetScreen().SetSize(1200, 900);
    GetScreen().SetSafeArea({40, 0, 1120, 900});
    GetScreen().SetDpi(320);
    EXPECT_TRUE(notices_.empty()) << "told in the frame, not inside the setters";
    StepFrames(1);
    EXPECT_EQ(notices_, std::vector<Vec2>{Vec2(1200, 900)});
    EXPECT_EQ(GetScreen().Orientation(), Norix::ScreenOrientation::Landscape);

    // Quiet frames must add nothing: the count of 2 below leaves room for only one notice after
    // the first.
    StepFrames(2);
    GetScreen().SetSize(1200, 900);  // the same again: no change
    GetScreen().SetSafeArea({40, 0, 1120, 900});
    StepFrames(1);
    EXPECT_EQ(notices_.size(), 2u) << "resizing reset the safe area, setting it back is a change";
}

TEST_F(ScreenChangeTest, NothingChangedMeansNoNotice) {
    GetScreen().SetSize(kWidth, kHeight);
    GetScreen().SetDpi(-5);  // ignored
    // NaN compares unequal even to itself, so a plain comparison with the old area would take it
    // for a change.
    GetScreen().SetSafeArea({std::nanf(""), 0, 10, 10});  // ignored
    StepFrames(3);
    EXPECT_TRUE(notices_.empty());
    EXPECT_EQ(GetScreen().Orientation(), Norix::ScreenOrientation::Portrait);
}

// The listener turns the safe area into anchors as fractions of the screen: the left edge is 100 /
// 2000 = 0.05 and the right edge 2000 / 2000 = 1. With a zero size delta the rect then covers
// exactly that area. Only one frame is stepped, so the notice has to come before the layout; told
// after it, the corners would still be those of the old anchors.
TEST_F(ScreenChangeTest, AListenerFittingARectToTheSafeAreaIsLaidOutInTheSameFrame) {
    Norix::Canvas& canvas = MakeCanvas();
    Norix::RectTransform& safe = MakeRect(canvas.GetTransform(), "Safe", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}});
    GetScreen().ScreenChangedCallback.Add([&safe](const Norix::Screen& screen) {
        const Norix::UiRect area = screen.SafeArea();
        const Vec2 size{static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
        safe.SetAnchorMin(area.Min() / size);
        safe.SetAnchorMax(area.Max() / size);
    });
    // The size goes first because a resize resets the safe area; in the other order the notch
    // would be lost.
    GetScreen().SetSize(2000, 1000);  // turned to landscape, a notch on the left
    GetScreen().SetSafeArea({100, 0, 1900, 1000});
    StepFrames(1);
    const auto corners = safe.GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 100.0f, 1e-3f);
    EXPECT_NEAR(corners[2].x, 2000.0f, 1e-3f);
    EXPECT_NEAR(corners[2].y, 1000.0f, 1e-3f);
}

}  // namespace
}  // namespace NorixTest
