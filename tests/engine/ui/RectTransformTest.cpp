// Layout scenarios: where rects land on the screen under anchors, pivots and canvas scaling, and how moves
// made to their transforms, re-parenting and screen changes are kept.
#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

namespace NorixTest {
namespace {

using Norix::Vec2;

// Compares per axis with a tolerance of 0.001, since scaling and anchoring go through float
// arithmetic. Both checks are non-fatal, so a failure on x still lets y be reported, each with the
// same label.
void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// One layout and the pixels it must land on. The layout is in the canvas's reference pixels and
// the two corners are in screen pixels, so they differ by the scale factor whenever the screen is
// not the reference size.
struct PlacementCase {
    const char* name;
    Vec2 screen;
    Vec2 reference;
    float match;
    RectLayout layout;
    Vec2 bottomLeft;  // screen pixels
    Vec2 topRight;
};

class RectPlacementTest : public UiFixture, public ::testing::WithParamInterface<PlacementCase> {};

// The corner array is read by index: 0 is the bottom-left and 2 the top-right, which together fix
// both position and size. Layout is run by hand, so no frame has to be stepped.
TEST_P(RectPlacementTest, LandsOnTheExpectedPixels) {
    const PlacementCase& c = GetParam();
    GetScreen().SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    Norix::Canvas& canvas = MakeCanvas("Canvas", c.reference, c.match);
    Norix::RectTransform& rect = MakeRect(canvas.GetTransform(), "Rect", c.layout);
    Ui().UpdateLayout();

    const auto corners = rect.GetWorldCorners();
    ExpectNear(corners[0], c.bottomLeft, "bottom-left");
    ExpectNear(corners[2], c.topRight, "top-right");
    // Layout may place the transform, but it must not write a changed value back into the anchored
    // position.
    ExpectNear(rect.AnchoredPosition(), c.layout.anchoredPosition, "anchored position is kept");
}

// Used as both screen and reference size, this gives a scale of 1, so those cases can be read
// directly in pixels.
const Vec2 kScreen{1000, 2000};

// Layout values run anchor min, anchor max, pivot, anchored position, size delta. The size is the
// anchor span plus the delta: StretchedWithMargins spans 1000 x 2000, less 100 x 200, giving 900 x
// 1800 centred, so x runs 50 to 950. In TopBar the pivot sits on the top edge, so the 150 of
// height hangs down from 2000 to 1850. In MatchHeightOnAWideScreen the scale is 1000 / 2000 = 0.5,
// which turns corner (10, 20) into (5, 10). The last case has a canvas of 2000 x 2000 reference
// pixels, which at 0.5 fills the screen exactly.
INSTANTIATE_TEST_SUITE_P(
    AnchorsPivotAndScaling, RectPlacementTest,
    ::testing::Values(
        PlacementCase{"CentredBox",
                      kScreen,
                      kScreen,
                      0.5f,
                      {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}},
                      {450, 975},
                      {550, 1025}},
        PlacementCase{
            "BottomLeftCorner", kScreen, kScreen, 0.5f, At({10, 20}, {100, 50}), {10, 20}, {110, 70}},
        PlacementCase{"TopRightCorner",
                      kScreen,
                      kScreen,
                      0.5f,
                      {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}},
                      {890, 1930},
                      {990, 1980}},
        PlacementCase{"StretchedWithMargins",
                      kScreen,
                      kScreen,
                      0.5f,
                      {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-100, -200}},
                      {50, 100},
                      {950, 1900}},
        PlacementCase{"TopBar",
                      kScreen,
                      kScreen,
                      0.5f,
                      {{0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 150}},
                      {0, 1850},
                      {1000, 2000}},
        PlacementCase{"OffCentrePivotMoves",
                      kScreen,
                      kScreen,
                      0.5f,
                      {{.5f, .5f}, {.5f, .5f}, {0, 1}, {0, 0}, {100, 50}},
                      {500, 950},
                      {600, 1000}},
        PlacementCase{"DoubleScreenDoublesEverything",
                      {2000, 4000},
                      kScreen,
                      0.5f,
                      At({10, 20}, {100, 50}),
                      {20, 40},
                      {220, 140}},
        PlacementCase{"MatchWidthOnAWideScreen",
                      {1000, 1000},
                      kScreen,
                      0.0f,
                      At({10, 20}, {100, 50}),
                      {10, 20},
                      {110, 70}},
        PlacementCase{"MatchHeightOnAWideScreen",
                      {1000, 1000},
                      kScreen,
                      1.0f,
                      At({10, 20}, {100, 50}),
                      {5, 10},
                      {55, 35}},
        PlacementCase{"StretchFollowsTheCanvasNotTheScreen",
                      {1000, 1000},
                      kScreen,
                      1.0f,
                      {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}},
                      {0, 0},
                      {1000, 1000}}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

class LayoutTest : public UiFixture {};

// The width ratio is 1000 / 1000 = 1 and the height ratio 1000 / 2000 = 0.5. Blending their
// logarithms half and half gives the square root of 0.5, about 0.707, where a plain average would
// give 0.75.
TEST_F(LayoutTest, ScaleFactorBlendsWidthAndHeightInLogSpace) {
    GetScreen().SetSize(1000, 1000);
    Norix::Canvas& canvas = MakeCanvas("Canvas", {1000, 2000}, 0.5f);
    EXPECT_NEAR(canvas.ScaleFactor(), std::sqrt(0.5f), 1e-5f);
    // An out-of-range match is clamped to 1, which leaves the height ratio alone in charge: 0.5.
    // The new scale is expected straight from the setter, with no layout in between.
    canvas.SetMatchWidthOrHeight(7.0f);
    EXPECT_FLOAT_EQ(canvas.MatchWidthOrHeight(), 1.0f);
    EXPECT_NEAR(canvas.ScaleFactor(), 0.5f, 1e-6f);
}

TEST_F(LayoutTest, UnusableReferenceResolutionLeavesTheCanvasUnscaledWithAWarning) {
    Norix::SceneObject& object = CreateObject("Broken");
    // Kept inactive while the canvas is added and given its bad resolution, so that activation
    // already meets the unusable value.
    object.SetActive(false);
    auto* canvas = object.AddComponent<Norix::Canvas>();
    // One zero component is enough to make the resolution unusable; the height here is a normal
    // one.
    canvas->SetReferenceResolution({0, 1920});
    object.SetActive(true);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
    EXPECT_TRUE(
        Logs().Contains(Norix::LogLevel::Warning,
                        "Canvas 'Broken': the reference resolution must be positive; the canvas is not "
                        "scaled."));
}

// The anchors cover the upper right half of each axis of the 400 x 400 panel, which starts at
// (100, 100). That puts the corner at 100 + 0.5 * 400 = 300 and the far one at 500. With a zero
// size delta the size is the anchor span alone, 200 x 200.
TEST_F(LayoutTest, NestedRectsAnchorInTheirParent) {
    Norix::Canvas& canvas = MakeCanvas();
    Norix::RectTransform& panel = MakeRect(canvas.GetTransform(), "Panel", At({100, 100}, {400, 400}));
    Norix::RectTransform& quarter =
        MakeRect(panel.GetTransform(), "Quarter", {{.5f, .5f}, {1, 1}, {0, 0}, {0, 0}, {0, 0}});
    Ui().UpdateLayout();
    const auto corners = quarter.GetWorldCorners();
    ExpectNear(corners[0], {300, 300}, "bottom-left");
    ExpectNear(corners[2], {500, 500}, "top-right");
    ExpectNear(quarter.Size(), {200, 200}, "size");
}

// Anchor and pivot are both the top-right corner, so corner 2 is the anchored point itself: (1000
// - 10) * 0.5 = 495 across and (4000 - 10) * 0.5 = 1995 up.
TEST_F(LayoutTest, ARectFollowsItsAnchorWhenTheScreenChanges) {
    Norix::Canvas& canvas = MakeCanvas("Canvas", {1000, 2000}, 0.0f);
    Norix::RectTransform& badge =
        MakeRect(canvas.GetTransform(), "Badge", {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}});
    GetScreen().SetSize(500, 2000);  // half as wide: scale 0.5, canvas 1000 x 4000 reference pixels
    StepFrames(1);
    ExpectNear(badge.GetWorldCorners()[2], {495, 1995}, "top-right follows the screen's corner");
    ExpectNear(badge.AnchoredPosition(), {-10, -10}, "anchored position unchanged");
}

TEST_F(LayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
    Norix::Canvas& canvas = MakeCanvas();
    Norix::RectTransform& hand = MakeRect(canvas.GetTransform(), "Hand", At({100, 100}, {50, 50}));
    // A tween moves the transform in screen pixels; layout must keep the move, not undo it.
    hand.GetTransform().SetPosition({300, 250, 0});
    // Two frames, so that a layout which restored the old place on a later pass would be caught as
    // well.
    StepFrames(2);
    ExpectNear(hand.GetWorldCorners()[0], {300, 250}, "where the transform was put");
    ExpectNear(hand.AnchoredPosition(), {300, 250}, "the move is in the anchored position");

    // If only the transform had been kept, and not the anchored position, the hand would not
    // scale: 300 and 250 must become 600 and 500.
    GetScreen().SetSize(2000, 4000);  // the canvas doubles; the hand keeps its anchored position
    StepFrames(1);
    ExpectNear(hand.GetWorldCorners()[0], {600, 500}, "scaled with the canvas");
}

// No frame or layout runs between the setter and the reading, so the setter itself has to move the
// transform. Code that reads a position right after setting it relies on this.
TEST_F(LayoutTest, SettingTheAnchoredPositionMovesTheTransformAtOnce) {
    Norix::Canvas& canvas = MakeCanvas();
    Norix::RectTransform& hand = MakeRect(canvas.GetTransform(), "Hand", At({0, 0}, {50, 50}));
    hand.SetAnchoredPosition({50, 60});
    const Norix::Vec3 world = hand.GetTransform().Position();
    EXPECT_FLOAT_EQ(world.x, 50.0f);
    EXPECT_FLOAT_EQ(world.y, 60.0f);
}

TEST_F(LayoutTest, ReparentingKeepsTheAnchoredPositionUnlessTheWorldPoseIsKept) {
    Norix::Canvas& canvas = MakeCanvas();
    Norix::RectTransform& left = MakeRect(canvas.GetTransform(), "Left", At({0, 0}, {200, 200}));
    Norix::RectTransform& right = MakeRect(canvas.GetTransform(), "Right", At({500, 0}, {200, 200}));
    Norix::RectTransform& local = MakeRect(left.GetTransform(), "Local", At({10, 10}, {20, 20}));
    Norix::RectTransform& world = MakeRect(left.GetTransform(), "World", At({10, 10}, {20, 20}));
    // Settles all four rects first, so that the world pose to be kept below is the laid-out one.
    Ui().UpdateLayout();

    // With false the anchored position (10, 10) is kept and measured from the new parent at x 500,
    // giving 510. With true the screen position is kept, so the anchored position is worked out
    // again: 10 - 500 = -490. Both parents start at y 0, so y stays 10 either way.
    local.GetTransform().SetParent(&right.GetTransform(), false);
    world.GetTransform().SetParent(&right.GetTransform(), true);
    Ui().UpdateLayout();

    ExpectNear(local.GetWorldCorners()[0], {510, 10}, "follows its anchors in the new parent");
    ExpectNear(world.GetWorldCorners()[0], {10, 10}, "stays where it was on the screen");
    ExpectNear(world.AnchoredPosition(), {-490, 10}, "anchored position from where it stays");
}

// The position is set before the rect has been through a single frame. The first layout must take
// it over as the rect's own position rather than put the rect where its default anchoring would.
TEST_F(LayoutTest, AnObjectPlacedAtAPointAfterWakingStaysThere) {
    Norix::Canvas& canvas = MakeCanvas();
    // As instantiating a template under a parent and then placing it at a screen point does.
    Norix::SceneObject& indicator = CreateObject("Indicator", &canvas.GetTransform());
    auto* rect = indicator.AddComponent<Norix::RectTransform>();
    indicator.GetTransform().SetPosition({321, 654, 0});
    StepFrames(1);
    ExpectNear(rect->WorldCenter(), {321, 654}, "centre at the point");
}

TEST_F(LayoutTest, SizeWithCurrentAnchorsSetsTheSizeAlongOneAxis) {
    Norix::Canvas& canvas = MakeCanvas();
    Norix::RectTransform& bar =
        MakeRect(canvas.GetTransform(), "Bar", {{0, 0}, {1, 0}, {0, 0}, {0, 0}, {0, 40}});
    // Axis 0 is horizontal. The anchors already span the parent's 1000, so a width of 300 needs a
    // delta of 300 - 1000 = -700; the height of 40 must stay untouched.
    bar.SetSizeWithCurrentAnchors(0, 300.0f);
    ExpectNear(bar.Size(), {300, 40}, "size");
    ExpectNear(bar.SizeDelta(), {-700, 40}, "size delta against the 1000-wide parent");
}

// Rects are given as x, y, width, height.
struct SafeAreaCase {
    Norix::UiRect requested;
    Norix::UiRect kept;
};

class ScreenSafeAreaTest : public UiFixture, public ::testing::WithParamInterface<SafeAreaCase> {};

TEST_P(ScreenSafeAreaTest, IsClippedToTheScreen) {
    GetScreen().SetSafeArea(GetParam().requested);
    EXPECT_EQ(GetScreen().SafeArea(), GetParam().kept);
}

// Clipping works on the edges, not on the width alone. The second area runs from -50 to 1950
// across and is cut to 0 to 1000. The third runs from 900 to 1400, which leaves a width of 100,
// and its negative height becomes 0.
INSTANTIATE_TEST_SUITE_P(Areas, ScreenSafeAreaTest,
                         ::testing::Values(SafeAreaCase{{0, 80, 1000, 1840}, {0, 80, 1000, 1840}},
                                           SafeAreaCase{{-50, -50, 2000, 5000}, {0, 0, 1000, 2000}},
                                           SafeAreaCase{{900, 100, 500, -10}, {900, 100, 100, 0}}));

// Zero and negative sizes are each raised to 1, so later divisions by the screen size never meet a
// zero. The old safe area would not fit the new screen, so it is replaced by the whole of it.
TEST_F(LayoutTest, ResizingTheScreenResetsTheSafeAreaAndRefusesEmptySizes) {
    GetScreen().SetSafeArea({0, 80, 1000, 1840});
    GetScreen().SetSize(0, -5);
    EXPECT_EQ(GetScreen().Width(), 1);
    EXPECT_EQ(GetScreen().Height(), 1);
    EXPECT_EQ(GetScreen().SafeArea(), (Norix::UiRect{0, 0, 1, 1}));
}

}  // namespace
}  // namespace NorixTest
