// Image types: nine-sliced sprites keep their catalogued borders (and a filled bar its rounded ends), kept
// aspects fit the rect about its pivot, and canvas groups fade whole subtrees.
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/SpriteCatalog.h"
#include "tests/engine/ui/UiFixture.h"

namespace NorixTest {
namespace {

using Norix::Image;
using Norix::Vec2;

// A quad's bottom-left and top-right corners (upright quads only).
struct Box {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
};

// Corners 0 and 2 are the diagonal pair, so two points describe an upright quad. The result keeps
// the order of the quads, which lets the tests check draw order as well as geometry.
std::vector<Box> Boxes(const std::vector<Norix::UiQuad>& quads, bool uvs) {
    std::vector<Box> boxes;
    for (const Norix::UiQuad& quad : quads)
        boxes.push_back(uvs ? Box{quad.uvs[0], quad.uvs[2]} : Box{quad.corners[0], quad.corners[2]});
    return boxes;
}

// Boxes are matched by index, so the same cells in another order fail. ASSERT_EQ leaves only this
// helper, not the calling test, but it keeps the loop from indexing past a shorter list.
void ExpectBoxes(const std::vector<Box>& actual, const std::vector<Box>& expected, const char* what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].min.x, expected[i].min.x, 1e-3f) << what << " " << i;
        EXPECT_NEAR(actual[i].min.y, expected[i].min.y, 1e-3f) << what << " " << i;
        EXPECT_NEAR(actual[i].max.x, expected[i].max.x, 1e-3f) << what << " " << i;
        EXPECT_NEAR(actual[i].max.y, expected[i].max.y, 1e-3f) << what << " " << i;
    }
}

// Every cell of a grid with the given edges, bottom row first, left to right.
std::vector<Box> Grid(const std::vector<float>& xs, const std::vector<float>& ys) {
    std::vector<Box> boxes;
    // Adding 1 to the index, rather than subtracting 1 from the unsigned size, keeps an empty edge
    // list from wrapping round. Four edges each way give 3 x 3 = 9 cells.
    for (std::size_t row = 0; row + 1 < ys.size(); ++row) {
        for (std::size_t column = 0; column + 1 < xs.size(); ++column)
            boxes.push_back({{xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}});
    }
    return boxes;
}

class ImageTypesTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas_ = &MakeCanvas();
        // 100 x 50 with borders left 10, bottom 5, right 20, top 15.
        Ui().Sprites().Add({"test/panel", {100, 50}, {10, 5, 20, 15}});
        Ui().Sprites().Add({"test/icon", {100, 50}, {}});
    }

    // The rect's bottom-left corner is at (100, 100), so a size of 400 x 200 covers x 100..500 and
    // y 100..300. The expected grids below are all written in those coordinates.
    Image& Panel(Vec2 size, Image::ImageType type = Image::ImageType::Sliced) {
        Image& image = MakeImage(canvas_->GetTransform(), "Panel", At({100, 100}, size));
        image.SetSprite("test/panel");
        image.SetType(type);
        return image;
    }

    Norix::Canvas* canvas_ = nullptr;
};

TEST_F(ImageTypesTest, ASlicedImageKeepsItsBordersAndStretchesTheMiddle) {
    Panel({400, 200});
    const std::vector<Norix::UiQuad> quads = Quads();
    // Borders keep their size in units: x edges are 100, 100 + 10, 500 - 20 and 500; y edges are
    // 100, 100 + 5, 300 - 15 and 300. Only the middle column and row take up the stretch.
    ExpectBoxes(Boxes(quads, false), Grid({100, 110, 480, 500}, {100, 105, 285, 300}), "corners");
    // The uv edges come from the sprite's 100 x 50 size, not from the rect: 10/100 = 0.1 and 1 -
    // 20/100 = 0.8 across, 5/50 = 0.1 and 1 - 15/50 = 0.7 up.
    ExpectBoxes(Boxes(quads, true), Grid({0, 0.1f, 0.8f, 1}, {0, 0.1f, 0.7f, 1}), "uvs");
    for (const Norix::UiQuad& quad : quads)
        EXPECT_EQ(quad.sprite, "test/panel");
}

struct SliceCase {
    const char* name;
    Vec2 size;
    float borderScale;
    Image::FillMethod method;
    // Which side this names depends on the fill method: in these cases 0 starts a horizontal fill
    // at the left and 1 starts a vertical fill at the top.
    std::int32_t origin;
    float fill;
    // Listed in the order the quads are drawn, since the comparison goes by index.
    std::vector<Box> boxes;
};

class SliceGeometryTest : public ImageTypesTest, public ::testing::WithParamInterface<SliceCase> {};

TEST_P(SliceGeometryTest, CellsFollowTheRectTheBordersAndTheFill) {
    const SliceCase& c = GetParam();
    Image& image = Panel(c.size);
    image.SetBorderScale(c.borderScale);
    image.SetFillMethod(c.method);
    image.SetFillOrigin(c.origin);
    image.SetFillAmount(c.fill);
    ExpectBoxes(Boxes(Quads(), false), c.boxes, c.name);
}

// The borders are fitted to the filled part of the rect, not cut off with it. At a horizontal fill
// of 0.5 the 400 wide rect becomes 200 wide, 100..300, and the right border of 20 still sits at
// its end, 280..300. The vertical fill of 0.25 leaves the top 50 units, 250..300, with both
// borders inside. In the narrow case the factor 15/30 = 0.5 applies to the side borders only (10
// becomes 5, 20 becomes 10), while the vertical ones stay 5 and 15.
INSTANTIATE_TEST_SUITE_P(
    Slices, SliceGeometryTest,
    ::testing::Values(
        // 15 wide for 30 of side borders: both ends shrink to half; the empty middle column is left out.
        SliceCase{"TooNarrowShrinksTheEnds",
                  {15, 200},
                  1.0f,
                  Image::FillMethod::Horizontal,
                  0,
                  1.0f,
                  Grid({100, 105, 115}, {100, 105, 285, 300})},
        SliceCase{"BorderScaleDrawsSmallerEnds",
                  {400, 200},
                  0.5f,
                  Image::FillMethod::Horizontal,
                  0,
                  1.0f,
                  Grid({100, 105, 490, 500}, {100, 102.5f, 292.5f, 300})},
        SliceCase{"AHorizontalFillKeepsTheRoundedEnds",
                  {400, 200},
                  1.0f,
                  Image::FillMethod::Horizontal,
                  0,
                  0.5f,
                  Grid({100, 110, 280, 300}, {100, 105, 285, 300})},
        SliceCase{"AVerticalFillFromTheTop",
                  {400, 200},
                  1.0f,
                  Image::FillMethod::Vertical,
                  1,
                  0.25f,
                  Grid({100, 110, 480, 500}, {250, 255, 285, 300})},
        // A radial sweep is cut from the whole picture: half a turn clockwise from the bottom is two quarter
        // pieces from the centre, through the bottom-left and the top-left corners.
        SliceCase{"ARadialFillIsNotSliced",
                  {400, 200},
                  1.0f,
                  Image::FillMethod::Radial360,
                  0,
                  0.5f,
                  {{{300, 200}, {100, 100}}, {{300, 200}, {100, 300}}}}),
    [](const ::testing::TestParamInfo<SliceCase>& info) { return std::string(info.param.name); });

// Both sprites leave the type at Sliced, so this checks that slicing falls back to a single quad
// over the whole rect when there are no borders to slice by.
TEST_F(ImageTypesTest, SpritesWithoutACatalogueEntryOrBorderDrawWhole) {
    Image& unknown = Panel({400, 200});
    unknown.SetSprite("test/nowhere");
    ExpectBoxes(Boxes(Quads(), false), {{{100, 100}, {500, 300}}}, "uncatalogued");
    unknown.SetSprite("test/icon");
    ExpectBoxes(Boxes(Quads(), false), {{{100, 100}, {500, 300}}}, "no border");
    // The native size is the catalogued size of the current sprite, whatever the size of the rect,
    // here 400 x 200.
    EXPECT_EQ(unknown.NativeSize(Ui()), Vec2(100, 50));
}

struct AspectCase {
    const char* name;
    Vec2 size;
    Vec2 pivot;
    Box drawn;
};

class PreserveAspectTest : public ImageTypesTest, public ::testing::WithParamInterface<AspectCase> {};

// The icon is twice as wide as tall.
TEST_P(PreserveAspectTest, FitsTheSpriteInTheRectAboutThePivot) {
    const AspectCase& c = GetParam();
    // Adding pivot * size to the position cancels the pivot's shift, so the rect's bottom-left
    // corner stays at (100, 100) in each case and the pivot affects only where the sprite lands
    // inside. With pivot (1, 0.5) and size 400 x 100 the position is (500, 150), which again
    // starts the rect at (100, 100).
    Image& icon = MakeImage(canvas_->GetTransform(), "Icon", {{0, 0}, {0, 0}, c.pivot, Vec2(100, 100) + c.pivot * c.size, c.size});
    icon.SetSprite("test/icon");
    icon.SetPreserveAspect(true);
    ExpectBoxes(Boxes(Quads(), false), {c.drawn}, c.name);
}

// The smaller of the two scale factors wins, and the pivot divides the spare room. In 400 x 400
// the 100 x 50 icon scales by min(4, 8) = 4 to 400 x 200; a centred pivot puts half of the spare
// 200 below it, so y runs 200..400. In 400 x 100 it scales by 2 to 200 x 100, and pivot x 1 leaves
// all the spare 200 on the left.
INSTANTIATE_TEST_SUITE_P(
    Aspects, PreserveAspectTest,
    ::testing::Values(AspectCase{"TallRectCentred", {400, 400}, {.5f, .5f}, {{100, 200}, {500, 400}}},
                      AspectCase{"TallRectFromTheBottom", {400, 400}, {0, 0}, {{100, 100}, {500, 300}}},
                      AspectCase{"WideRectCentred", {400, 100}, {.5f, .5f}, {{200, 100}, {400, 200}}},
                      AspectCase{"WideRectFromTheRight", {400, 100}, {1, .5f}, {{300, 100}, {500, 200}}},
                      AspectCase{"SameAspectFillsIt", {200, 100}, {.5f, .5f}, {{100, 100}, {300, 200}}}),
    [](const ::testing::TestParamInfo<AspectCase>& info) { return std::string(info.param.name); });

TEST_F(ImageTypesTest, CanvasGroupsMultiplyTheAlphaOfTheirSubtree) {
    Image& panel = MakeImage(canvas_->GetTransform(), "Panel", At({0, 0}, {10, 10}));
    panel.SetColor({1, 1, 1, 0.8f});
    panel.GetSceneObject().AddComponent<Norix::CanvasGroup>()->SetAlpha(0.5f);
    Image& badge = MakeImage(panel.GetTransform(), "Badge", At({0, 0}, {10, 10}));
    badge.GetSceneObject().AddComponent<Norix::CanvasGroup>()->SetAlpha(0.5f);
    auto* label = MakeRect(badge.GetTransform(), "Label", At({0, 0}, {100, 40})).GetSceneObject().AddComponent<Norix::TextLabel>();
    label->SetText("7/12");
    label->SetOutlineWidth(2);
    label->SetOutlineColor({0, 0, 0, 1});

    const std::vector<Norix::UiQuad> quads = Quads();
    ASSERT_EQ(quads.size(), 2u);
    // The image's own alpha times its group's: 0.8 * 0.5.
    EXPECT_FLOAT_EQ(quads[0].color.a, 0.4f);
    // Only group alphas pass down: 0.5 * 0.5 = 0.25. The panel's own colour alpha of 0.8 does not
    // reach its child.
    EXPECT_FLOAT_EQ(quads[1].color.a, 0.25f);
    const std::vector<Norix::UiText> texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_FLOAT_EQ(texts[0].color.a, 0.25f);
    EXPECT_FLOAT_EQ(texts[0].outlineColor.a, 0.25f) << "the outline fades with its text";

    // At a group alpha of 0 the subtree emits no quads or texts at all, rather than fully
    // transparent ones.
    panel.GetSceneObject().GetComponent<Norix::CanvasGroup>()->SetAlpha(0.0f);
    EXPECT_TRUE(Quads().empty());
    EXPECT_TRUE(Texts().empty());
}

}  // namespace
}  // namespace NorixTest
