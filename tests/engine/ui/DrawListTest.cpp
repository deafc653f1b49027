// Draw list scenarios: what the renderer receives for images (fills, tints, rotation), text labels and the
// order of canvases and hierarchy.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/MonospaceFontMetrics.h"
#include "tests/engine/ui/UiFixture.h"

namespace NorixTest {
namespace {

using Norix::Image;
using Norix::Vec2;

// Builds small canvases, asks for the quads and texts that would be drawn and compares them with
// positions worked out by hand in pixels, with y pointing up. Each test sets up its graphics first
// and then calls Quads or Texts, which reflect the state at that moment, so a changed property
// needs a new call. The screen is 1000 by 2000 unless a test resizes it, and canvas units equal
// pixels at that size. Fills and text layouts are table driven; the other tests cover colours,
// order, transforms, font metrics and lines kept between calls.
void ExpectPoints(const std::array<Vec2, 4>& actual, const std::array<Vec2, 4>& expected, const char* what) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3f) << what << " point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3f) << what << " point " << i;
    }
}

class DrawListTest : public UiFixture {
protected:
    // The base set-up has to come first, since making a canvas needs the engine and screen it
    // prepares.
    void SetUp() override {
        UiFixture::SetUp();
        canvas_ = &MakeCanvas();
    }
    Norix::Transform& Root() { return canvas_->GetTransform(); }
    // Does not own the canvas. It is null until SetUp has run, so Root must not be called before
    // that.
    Norix::Canvas* canvas_ = nullptr;
};

struct FillCase {
    const char* name;
    Image::FillMethod method;
    // Its meaning depends on the method. Horizontal counts left, right; Vertical counts bottom,
    // top; Radial360 has bottom at 0, right at 1 and top at 2. A number outside the method's range
    // acts as 0.
    std::int32_t origin;
    // Matters for the radial method, where it picks the side of the origin that fills first.
    bool clockwise;
    float amount;
    // Expected pieces as uvs (which are the fractions of the rect).
    std::vector<std::array<Vec2, 4>> pieces;
};

class ImageFillTest : public DrawListTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFillTest, DrawsOnlyTheFilledPart) {
    const FillCase& c = GetParam();
    Image& bar = MakeImage(Root(), "Bar", At({100, 200}, {400, 100}));
    bar.SetFillMethod(c.method);
    bar.SetFillOrigin(c.origin);
    bar.SetFillClockwise(c.clockwise);
    bar.SetFillAmount(c.amount);

    const std::vector<Norix::UiQuad> quads = Quads();
    ASSERT_EQ(quads.size(), c.pieces.size());
    // Uvs and corners must be cut alike, or the sprite would be squeezed instead of cropped. A uv
    // of (0.3, 1) in this 400 by 100 bar at (100, 200) lies at pixel (220, 300).
    for (std::size_t i = 0; i < quads.size(); ++i) {
        ExpectPoints(quads[i].uvs, c.pieces[i], "uvs");
        std::array<Vec2, 4> pixels{};
        for (int k = 0; k < 4; ++k)
            pixels[k] = Vec2(100, 200) + c.pieces[i][k] * Vec2(400, 100);
        ExpectPoints(quads[i].corners, pixels, "corners");
    }
}

// The corner order used throughout: lower left, lower right, upper right, upper left.
const std::array<Vec2, 4> kWhole{Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)};
// The pivot of the radial pieces, each of which starts here and then follows the edge of the rect.
const Vec2 kMid{0.5f, 0.5f};

// Radial pieces are cut per quarter and measured in the unit square, not in pixels. The sliver is
// 0.0625 * 360 = 22.5 degrees from the top, so it meets the edge at x = 0.5 + 0.5 * tan(22.5) =
// 0.7071. Three eighths are 135 degrees, one full quarter plus half of the next. Where a piece
// ends on or before the corner of its quarter, its last point is repeated, which keeps four points
// for a triangle.
INSTANTIATE_TEST_SUITE_P(
    Fills, ImageFillTest,
    ::testing::Values(FillCase{"Full", Image::FillMethod::Horizontal, 0, true, 1.0f, {kWhole}},
                      FillCase{"Empty", Image::FillMethod::Horizontal, 0, true, 0.0f, {}},
                      FillCase{"NaNIsEmpty", Image::FillMethod::Horizontal, 0, true, std::nanf(""), {}},
                      FillCase{"AboveOneIsFull", Image::FillMethod::Vertical, 0, true, 1.5f, {kWhole}},
                      FillCase{"HorizontalFromTheLeft",
                               Image::FillMethod::Horizontal,
                               0,
                               true,
                               0.3f,
                               {{Vec2(0, 0), Vec2(.3f, 0), Vec2(.3f, 1), Vec2(0, 1)}}},
                      FillCase{"HorizontalFromTheRight",
                               Image::FillMethod::Horizontal,
                               1,
                               true,
                               0.3f,
                               {{Vec2(.7f, 0), Vec2(1, 0), Vec2(1, 1), Vec2(.7f, 1)}}},
                      FillCase{"VerticalFromTheBottom",
                               Image::FillMethod::Vertical,
                               0,
                               true,
                               0.25f,
                               {{Vec2(0, 0), Vec2(1, 0), Vec2(1, .25f), Vec2(0, .25f)}}},
                      FillCase{"VerticalFromTheTop",
                               Image::FillMethod::Vertical,
                               1,
                               true,
                               0.25f,
                               {{Vec2(0, .75f), Vec2(1, .75f), Vec2(1, 1), Vec2(0, 1)}}},
                      FillCase{"RadialQuarterClockwiseFromTheBottom",
                               Image::FillMethod::Radial360,
                               0,
                               true,
                               0.25f,
                               {{kMid, Vec2(.5f, 0), Vec2(0, 0), Vec2(0, .5f)}}},
                      FillCase{"RadialQuarterCounterClockwiseFromTheBottom",
                               Image::FillMethod::Radial360,
                               0,
                               false,
                               0.25f,
                               {{kMid, Vec2(.5f, 0), Vec2(1, 0), Vec2(1, .5f)}}},
                      FillCase{"RadialSliverIsATriangle",
                               Image::FillMethod::Radial360,
                               2,
                               true,
                               0.0625f,
                               {{kMid, Vec2(.5f, 1), Vec2(.7071068f, 1), Vec2(.7071068f, 1)}}},
                      FillCase{"RadialThreeEighthsFromTheRight",
                               Image::FillMethod::Radial360,
                               1,
                               true,
                               0.375f,
                               {{kMid, Vec2(1, .5f), Vec2(1, 0), Vec2(.5f, 0)},
                                {kMid, Vec2(.5f, 0), Vec2(0, 0), Vec2(0, 0)}}},
                      FillCase{"OriginOutOfRangeCountsAsTheFirst",
                               Image::FillMethod::Horizontal,
                               7,
                               true,
                               0.5f,
                               {{Vec2(0, 0), Vec2(.5f, 0), Vec2(.5f, 1), Vec2(0, 1)}}}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

TEST_F(DrawListTest, ARadialFillAlmostFullCoversFourQuarters) {
    Image& dial = MakeImage(Root(), "Dial", At({0, 0}, {100, 100}));
    dial.SetFillMethod(Image::FillMethod::Radial360);
    dial.SetFillAmount(0.99f);
    const std::vector<Norix::UiQuad> quads = Quads();
    // 0.99 of a turn is 356.4 degrees, so three quarters are full and the fourth is cut short, yet
    // still needs its own quad.
    ASSERT_EQ(quads.size(), 4u);
    float area = 0.0f;
    for (const Norix::UiQuad& q : quads) {
        const auto& c = q.corners;
        // Splits each quad into two triangles from its first point and adds half the absolute
        // cross product of each, so winding does not matter and a repeated point adds nothing. The
        // missing 3.6 degrees are about 50 * 50 * tan(3.6) / 2 = 79 of the 10000 pixels.
        area += 0.5f * std::abs((c[1] - c[0]).x * (c[2] - c[0]).y - (c[1] - c[0]).y * (c[2] - c[0]).x) +
                0.5f * std::abs((c[2] - c[0]).x * (c[3] - c[0]).y - (c[2] - c[0]).y * (c[3] - c[0]).x);
    }
    EXPECT_GT(area, 9800.0f);
    EXPECT_LT(area, 10000.0f);
}

TEST_F(DrawListTest, QuadsCarryTheSpriteAndTheTintedColour) {
    Norix::Button& button = MakeButton(Root(), "Buy", At({0, 0}, {100, 100}));
    Image* image = button.GetSceneObject().GetComponent<Image>();
    image->SetSprite("ui/button_green");
    image->SetColor({1.0f, 0.5f, 1.0f, 0.8f});
    button.SetPressedColor({0.5f, 0.5f, 0.5f, 1.0f});
    // The tint follows the button's state, so the press must come before the quads are read.
    // Sprite colour and pressed colour multiply per channel: green is 0.5 * 0.5 = 0.25, and alpha
    // stays 0.8 * 1.
    Press({50, 50});
    const std::vector<Norix::UiQuad> quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].sprite, "ui/button_green");
    EXPECT_EQ(quads[0].color, (Norix::Color{0.5f, 0.25f, 0.5f, 0.8f}));
}

// Three separate ways to be skipped: zero alpha, a disabled component and an inactive object. Each
// image would otherwise give one quad.
TEST_F(DrawListTest, TransparentDisabledAndHiddenGraphicsDrawNothing) {
    Image& faded = MakeImage(Root(), "Faded", At({0, 0}, {10, 10}));
    faded.SetColor({1, 1, 1, 0});
    Image& disabled = MakeImage(Root(), "Disabled", At({0, 0}, {10, 10}));
    disabled.SetEnabled(false);
    Image& hidden = MakeImage(Root(), "Hidden", At({0, 0}, {10, 10}));
    hidden.GetSceneObject().SetActive(false);
    EXPECT_TRUE(Quads().empty());
}

TEST_F(DrawListTest, ParentsComeBeforeChildrenAndLowerCanvasesFirst) {
    Norix::Canvas& overlay = MakeCanvas("Overlay");
    overlay.SetSortingOrder(2);
    canvas_->SetSortingOrder(1);
    // Made before the other images, so its last place in the list can come just from its canvas's
    // higher sorting order.
    MakeImage(overlay.GetTransform(), "Top", At({0, 0}, {10, 10})).SetSprite("top");
    Image& panel = MakeImage(Root(), "Panel", At({0, 0}, {10, 10}));
    panel.SetSprite("panel");
    MakeImage(panel.GetTransform(), "Child", At({0, 0}, {10, 10})).SetSprite("child");
    MakeImage(Root(), "Sibling", At({0, 0}, {10, 10})).SetSprite("sibling");

    std::vector<std::string> order;
    for (const Norix::UiQuad& quad : Quads())
        order.emplace_back(quad.sprite);
    // Within a canvas the walk goes depth first: the panel's child is drawn before the panel's
    // sibling, and so lies beneath it where they overlap.
    EXPECT_EQ(order, (std::vector<std::string>{"panel", "child", "sibling", "top"}));

    overlay.SetEnabled(false);
    EXPECT_EQ(Quads().size(), 3u) << "a disabled canvas draws nothing";
}

TEST_F(DrawListTest, RotationAndScaleOfTheTransformShapeTheQuad) {
    // Anchors and pivot are all at the middle, so the rect is centred on the screen and turns and
    // scales about its own centre.
    Image& rays = MakeImage(Root(), "Rays", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}});
    rays.GetTransform().SetLocalEulerAngles({0, 0, 90});
    rays.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    const std::vector<Norix::UiQuad> quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    // 100 x 50 after scaling, turned a quarter counter-clockwise about the screen centre (500, 1000).
    ExpectPoints(quads[0].corners, {Vec2(525, 950), Vec2(525, 1050), Vec2(475, 1050), Vec2(475, 950)},
                 "corners");
    // Seen from the centre this point is (10, 40), inside the turned half size of 25 by 50.
    // Without the turn the half height would be 25 and it would miss.
    EXPECT_TRUE(rays.Contains({510, 1040}));
    // 80 to the right of the centre. The unscaled, unturned rect would reach 100, so this fails if
    // the hit test ignores the transform.
    EXPECT_FALSE(rays.Contains({580, 1000}));
    // A zero scale cannot be inverted to bring a screen point back into the rect, so even the
    // centre must count as outside.
    rays.GetTransform().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(rays.Contains({500, 1000})) << "a flattened image holds no point";
}

struct TextCase {
    const char* name;
    Norix::TextLabel::Alignment alignment;
    std::string text;
    // One entry per expected line, in the order of lines, giving the left end of the line's
    // baseline in pixels.
    std::vector<Vec2> baselines;
    std::vector<std::string> lines;
};

class TextLayoutTest : public DrawListTest, public ::testing::WithParamInterface<TextCase> {};

// Monospace metrics at size 20: 12 per character, ascent 16, descent 4, 24 between lines.
TEST_P(TextLayoutTest, LinesAreWrappedAndAlignedInTheRect) {
    const TextCase& c = GetParam();
    // The rect also spans y 950 to 1050, which the expected baselines are measured from.
    Norix::RectTransform& rect =
        MakeRect(Root(), "Label", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}});  // x 450..550
    auto* label = rect.GetSceneObject().AddComponent<Norix::TextLabel>();
    label->SetFontSize(20.0f);
    label->SetAlignment(c.alignment);
    label->SetColor({0, 0, 0, 1});
    label->SetText(c.text);

    const std::vector<Norix::UiText> texts = Texts();
    // Asserted before the loop, because the loop indexes the expected lines and baselines by the
    // number of texts received.
    ASSERT_EQ(texts.size(), c.lines.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].text, c.lines[i]);
        EXPECT_NEAR(texts[i].position.x, c.baselines[i].x, 1e-3f) << c.lines[i];
        EXPECT_NEAR(texts[i].position.y, c.baselines[i].y, 1e-3f) << c.lines[i];
        EXPECT_FLOAT_EQ(texts[i].size, 20.0f);
        EXPECT_EQ(texts[i].color, (Norix::Color{0, 0, 0, 1}));
    }
}

using Align = Norix::TextLabel::Alignment;

// A top line has its baseline at 1050 - 16 = 1034 and the next one 24 lower; a bottom line sits at
// 950 + 4 = 954. "abc" is 36 wide, so it is centred from 500 - 18 = 482 and right aligned from 550
// - 36 = 514. Two lines are 20 + 24 = 44 high, so the centred block starts at 1022 with baselines
// at 1006 and 982. Eight characters (96) fit in a line, and a longer single word overflows instead
// of being split.
INSTANTIATE_TEST_SUITE_P(
    Layouts, TextLayoutTest,
    ::testing::Values(
        TextCase{"UpperLeft", Align::UpperLeft, "abc", {{450, 1034}}, {"abc"}},
        TextCase{"MiddleCenter", Align::MiddleCenter, "abc", {{482, 994}}, {"abc"}},
        TextCase{"LowerRight", Align::LowerRight, "abc", {{514, 954}}, {"abc"}},
        TextCase{
            "WrapsAtSpaces", Align::UpperLeft, "aaa bbb ccc", {{450, 1034}, {450, 1010}}, {"aaa bbb", "ccc"}},
        TextCase{"LongWordKeepsItsLine",
                 Align::UpperLeft,
                 "abcdefghijk x",
                 {{450, 1034}, {450, 1010}},
                 {"abcdefghijk", "x"}},
        TextCase{"NewlinesBreakAndCentreTheBlock",
                 Align::MiddleCenter,
                 "3/10\n10",
                 {{476, 1006}, {488, 982}},
                 {"3/10", "10"}}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST_F(DrawListTest, TextSizeFollowsTheCanvasScale) {
    // Twice the default size in both directions, so the canvas scale is 2. Font size 30 becomes 60
    // and the offset of 10 becomes 20.
    GetScreen().SetSize(2000, 4000);
    Norix::RectTransform& rect = MakeRect(Root(), "Coins", At({10, 10}, {300, 60}));
    auto* label = rect.GetSceneObject().AddComponent<Norix::TextLabel>();
    label->SetFontSize(30.0f);
    label->SetText("1250");
    const std::vector<Norix::UiText> texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_FLOAT_EQ(texts[0].size, 60.0f);
    EXPECT_NEAR(texts[0].position.x, 20.0f, 1e-3f);
}

// Metrics that differ clearly from the monospace default: each character is as wide as the font
// size, against 0.6 of it for monospace. The same text then wraps differently, which shows which
// metrics the layout used.
class WideFontMetrics final : public Norix::FontMetrics {
public:
    float MeasureWidth(std::string_view text, float size) const override {
        return static_cast<float>(text.size()) * size;
    }
    float Ascent(float size) const override { return size; }
    float Descent(float) const override { return 0.0f; }
    float LineHeight(float size) const override { return size; }
};

TEST_F(DrawListTest, LayoutUsesTheFontMetricsTheRendererSets) {
    Ui().SetFontMetrics(std::make_shared<WideFontMetrics>());
    Norix::RectTransform& rect = MakeRect(Root(), "Label", At({0, 0}, {49, 100}));
    auto* label = rect.GetSceneObject().AddComponent<Norix::TextLabel>();
    label->SetFontSize(10.0f);
    label->SetText("ab cd ef");  // 10 per character: two words do not fit in 49 (monospace: all fit)
    // "ab cd" is 5 * 10 = 50 wide and just misses 49, so each word gets its own line. Monospace
    // needs 8 * 6 = 48 for the whole text and keeps it on one.
    EXPECT_EQ(Texts().size(), 3u);
    Ui().SetFontMetrics(nullptr);  // back to the default
    // The label itself has not changed, so a change of metrics alone must cause a new layout of
    // lines already laid out.
    EXPECT_EQ(Texts().size(), 1u);
}

TEST_F(DrawListTest, BoldLabelsAreLaidOutWithTheBoldMetrics) {
    // Replaces the metrics of the bold style alone; regular text must go on using the default.
    Ui().SetFontMetrics(std::make_shared<WideFontMetrics>(), Norix::FontStyle::Bold);
    const auto label = [&](const char* name, Norix::FontStyle style) {
        Norix::RectTransform& rect = MakeRect(Root(), name, At({0, 0}, {49, 100}));
        auto* text = rect.GetSceneObject().AddComponent<Norix::TextLabel>();
        text->SetFontSize(10.0f);
        text->SetStyle(style);
        text->SetText("ab cd ef");
    };
    label("Regular", Norix::FontStyle::Regular);
    label("Bold", Norix::FontStyle::Bold);
    const std::vector<Norix::UiText> texts = Texts();
    // The regular label was made first, so its single line comes first in the list and the bold
    // lines take places 1 to 3.
    ASSERT_EQ(texts.size(), 4u) << "one regular line, three bold ones";
    EXPECT_EQ(texts[0].style, Norix::FontStyle::Regular);
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_EQ(texts[i].style, Norix::FontStyle::Bold);
}

TEST_F(DrawListTest, OutlineAndShadowReachTheDrawListInPixels) {
    GetScreen().SetSize(2000, 4000);  // scale 2
    Norix::RectTransform& rect = MakeRect(Root(), "Coins", At({10, 10}, {300, 60}));
    auto* label = rect.GetSceneObject().AddComponent<Norix::TextLabel>();
    label->SetText("12480");
    label->SetColor({1, 1, 1, 0.5f});
    label->SetOutlineWidth(3);
    label->SetOutlineColor({0.1f, 0.2f, 0.3f, 1});
    label->SetShadowOffset({1, -2});
    label->SetShadowColor({0, 0, 0, 0.6f});
    const std::vector<Norix::UiText> texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_FLOAT_EQ(texts[0].outlineWidth, 6.0f);
    // The text's own alpha of 0.5 multiplies the outline's alpha and leaves its red, green and
    // blue alone, so a fading label takes its outline with it. The shadow's 0.6 becomes 0.3 in the
    // same way.
    EXPECT_EQ(texts[0].outlineColor, (Norix::Color{0.1f, 0.2f, 0.3f, 0.5f}));
    // Lengths grow with the canvas scale of 2, sign included, just as the outline width goes from
    // 3 to 6.
    EXPECT_EQ(texts[0].shadowOffset, Vec2(2, -4));
    EXPECT_FLOAT_EQ(texts[0].shadowColor.a, 0.3f);
}

TEST_F(DrawListTest, KeptLinesAreLaidOutAgainWhenTheirRectOrTextChanges) {
    Norix::RectTransform& rect = MakeRect(Root(), "Label", At({0, 0}, {100, 100}));
    auto* label = rect.GetSceneObject().AddComponent<Norix::TextLabel>();
    label->SetFontSize(20.0f);  // 12 per character
    label->SetText("aaa bbb ccc");
    // This first read matters: it makes the label lay out its lines, so the later reads can show
    // that old lines are not reused. "aaa bbb" takes 84 of the 100 pixels, and adding "ccc" would
    // need 132.
    EXPECT_EQ(Texts().size(), 2u);
    // Changes the rect and not the label, so the label has to notice the new width without being
    // told. The 132 pixels now fit in 200.
    rect.SetSizeDelta({200, 100});
    EXPECT_EQ(Texts().size(), 1u) << "wider: one line";
    label->SetText("aaa bbb ccc ddd eee");
    const std::vector<Norix::UiText> texts = Texts();
    // 15 characters take 180 of the 200 pixels, while all 19 would need 228, so the last word
    // wraps.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "aaa bbb ccc ddd");
    EXPECT_EQ(texts[1].text, "eee");
}

TEST_F(DrawListTest, TextNeedsARectAndAVisibleColour) {
    // A plain object under the canvas has no RectTransform, so there is no area to lay the text
    // out in and the label is skipped.
    Norix::SceneObject& loose = CreateObject("Loose", &Root());
    loose.AddComponent<Norix::TextLabel>()->SetText("no rect");
    Norix::RectTransform& rect = MakeRect(Root(), "Faded", At({0, 0}, {100, 100}));
    auto* faded = rect.GetSceneObject().AddComponent<Norix::TextLabel>();
    faded->SetText("invisible");
    faded->SetColor({1, 1, 1, 0});
    EXPECT_TRUE(Texts().empty());
}

}  // namespace
}  // namespace NorixTest
