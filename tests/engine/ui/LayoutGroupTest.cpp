// Layout groups and size fitters: rows and columns of children placed by padding, spacing and alignment,
// sized from what they ask for, and laid out again exactly when something they depend on changes.
#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace NorixTest {
namespace {

using Norix::Alignment;
using Norix::LayoutGroup;
using Norix::Vec2;

// Where a rect landed on the screen: its bottom-left corner and its size, in pixels.
struct Placed {
    Vec2 corner{0.0f};
    Vec2 size{0.0f};
};

Placed PlacedOf(const Norix::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    return {corners[0], corners[2] - corners[0]};
}

void ExpectPlaced(const Norix::RectTransform& rect, Placed expected) {
    const Placed placed = PlacedOf(rect);
    const std::string name = rect.GetSceneObject().Name();
    EXPECT_NEAR(placed.corner.x, expected.corner.x, 1e-3f) << name;
    EXPECT_NEAR(placed.corner.y, expected.corner.y, 1e-3f) << name;
    EXPECT_NEAR(placed.size.x, expected.size.x, 1e-3f) << name;
    EXPECT_NEAR(placed.size.y, expected.size.y, 1e-3f) << name;
}

// Sizes a child asks for through a layout element; below 0 leaves a value unset.
struct Asks {
    float minWidth = -1.0f;
    float preferredWidth = -1.0f;
    float flexibleWidth = -1.0f;
};

class LayoutGroupTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas_ = &MakeCanvas();
    }

    // A group over x 100..700, y 100..300 (scale 1: pixels are UI units).
    template <class Group>
    Group& MakeGroup(Vec2 size = {600, 200}) {
        group_ = &MakeRect(canvas_->GetTransform(), "Group", At({100, 100}, size));
        return *group_->GetSceneObject().AddComponent<Group>();
    }

    Norix::RectTransform& Child(const std::string& name, Vec2 size, Asks asks = {}) {
        Norix::RectTransform& child = MakeRect(group_->GetTransform(), name, At({0, 0}, size));
        if (asks.minWidth >= 0 || asks.preferredWidth >= 0 || asks.flexibleWidth >= 0) {
            auto* element = child.GetSceneObject().AddComponent<Norix::LayoutElement>();
            element->SetMinSize(0, asks.minWidth);
            element->SetPreferredSize(0, asks.preferredWidth);
            element->SetFlexibleSize(0, asks.flexibleWidth);
        }
        return child;
    }

    Norix::Canvas* canvas_ = nullptr;
    Norix::RectTransform* group_ = nullptr;
};

struct RowCase {
    const char* name;
    Norix::UiBorder padding;
    float spacing;
    Alignment alignment;
    bool controlWidth;
    bool controlHeight;
    bool expandWidth;
    bool expandHeight;
    std::vector<Placed> placed;  // the three children's corners and sizes
};

class RowTest : public LayoutGroupTest, public ::testing::WithParamInterface<RowCase> {};

// Children of 100x50, 150x60 and 50x40 in a 600x200 row whose top-left corner is at (100, 300).
TEST_P(RowTest, PlacesTheChildrenLeftToRight) {
    const RowCase& c = GetParam();
    auto& row = MakeGroup<Norix::HorizontalLayoutGroup>();
    row.SetPadding(c.padding);
    row.SetSpacing(c.spacing);
    row.SetChildAlignment(c.alignment);
    row.SetChildControlSize(0, c.controlWidth);
    row.SetChildControlSize(1, c.controlHeight);
    row.SetChildForceExpand(0, c.expandWidth);
    row.SetChildForceExpand(1, c.expandHeight);
    Norix::RectTransform* children[] = {&Child("A", {100, 50}), &Child("B", {150, 60}), &Child("C", {50, 40})};
    StepFrames(1);
    for (int i = 0; i < 3; ++i)
        ExpectPlaced(*children[i], c.placed[static_cast<std::size_t>(i)]);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RowTest,
    ::testing::Values(
        RowCase{"KeepTheirSizesFromTheUpperLeft",
                {10, 20, 10, 20},
                5,
                Alignment::UpperLeft,
                false,
                false,
                false,
                false,
                {{{110, 230}, {100, 50}}, {{215, 220}, {150, 60}}, {{370, 240}, {50, 40}}}},
        // 310 wide in 580 of room: 135 either side; each child centred in the 160 high inner room.
        RowCase{"CentredInTheRoomLeft",
                {10, 20, 10, 20},
                5,
                Alignment::MiddleCenter,
                false,
                false,
                false,
                false,
                {{{245, 175}, {100, 50}}, {{350, 170}, {150, 60}}, {{505, 180}, {50, 40}}}},
        RowCase{"AlignedToTheLowerRight",
                {},
                0,
                Alignment::LowerRight,
                false,
                false,
                false,
                false,
                {{{400, 100}, {100, 50}}, {{500, 100}, {150, 60}}, {{650, 100}, {50, 40}}}},
        // Nothing asks for a size, so expanding shares the 580 (less two gaps) and the 160 alike.
        RowCase{"ControlledAndExpandedShareTheRoom",
                {10, 20, 10, 20},
                5,
                Alignment::UpperLeft,
                true,
                true,
                true,
                true,
                {{{110, 120}, {190, 160}}, {{305, 120}, {190, 160}}, {{500, 120}, {190, 160}}}},
        // Expanding without controlling sizes spreads the children out, each at the start of its share.
        RowCase{"ExpandedButNotControlledSpreadOut",
                {},
                0,
                Alignment::UpperLeft,
                false,
                false,
                true,
                false,
                {{{100, 250}, {100, 50}}, {{300, 240}, {150, 60}}, {{550, 260}, {50, 40}}}}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

TEST_F(LayoutGroupTest, ControlledChildrenGetTheirPreferredSizesAndFlexibleOnesTheRest) {
    auto& row = MakeGroup<Norix::HorizontalLayoutGroup>();
    row.SetChildControlSize(0, true);
    row.SetSpacing(10);
    Norix::RectTransform& icon = Child("Icon", {10, 50}, {.preferredWidth = 80});
    Norix::RectTransform& bar = Child("Bar", {10, 50}, {.preferredWidth = 100, .flexibleWidth = 1});
    Norix::RectTransform& button = Child("Button", {10, 50}, {.preferredWidth = 120});
    StepFrames(1);
    // 600 less 300 preferred and 20 of gaps leaves 280 for the flexible bar.
    ExpectPlaced(icon, {{100, 250}, {80, 50}});
    ExpectPlaced(bar, {{190, 250}, {380, 50}});
    ExpectPlaced(button, {{580, 250}, {120, 50}});
}

TEST_F(LayoutGroupTest, ShortRoomShrinksChildrenTowardsTheirMinimum) {
    auto& row = MakeGroup<Norix::HorizontalLayoutGroup>({300, 200});
    row.SetChildControlSize(0, true);
    Norix::RectTransform* children[3];
    for (int i = 0; i < 3; ++i)
        children[i] = &Child("Tab", {10, 50}, {.minWidth = 50, .preferredWidth = 150});
    StepFrames(1);
    // 300 lies half-way between the minimum 150 and the preferred 450.
    for (int i = 0; i < 3; ++i)
        ExpectPlaced(*children[i], {{100.0f + 100.0f * static_cast<float>(i), 250}, {100, 50}});
}

TEST_F(LayoutGroupTest, AColumnStacksFromTheTop) {
    auto& column = MakeGroup<Norix::VerticalLayoutGroup>({300, 400});
    column.SetPadding({0, 0, 0, 10});
    column.SetSpacing(20);
    column.SetChildAlignment(Alignment::UpperRight);
    Norix::RectTransform& first = Child("First", {100, 50});
    Norix::RectTransform& second = Child("Second", {200, 80});
    StepFrames(1);
    // The column's top edge is at 500; the top padding is 10.
    ExpectPlaced(first, {{300, 440}, {100, 50}});
    ExpectPlaced(second, {{200, 340}, {200, 80}});
}

TEST_F(LayoutGroupTest, IgnoredInactiveAndDisabledThingsTakeNoRoom) {
    auto& row = MakeGroup<Norix::HorizontalLayoutGroup>();
    row.SetSpacing(10);
    Child("A", {100, 50});
    Norix::RectTransform& hidden = Child("Hidden", {100, 50});
    hidden.GetSceneObject().SetActive(false);
    Norix::RectTransform& badge = Child("Badge", {30, 30});
    badge.GetSceneObject().AddComponent<Norix::LayoutElement>()->SetIgnoreLayout(true);
    badge.SetAnchoredPosition({-5, 5});
    Norix::RectTransform& last = Child("B", {100, 50});
    StepFrames(1);
    ExpectPlaced(last, {{210, 250}, {100, 50}});
    ExpectPlaced(badge, {{95, 105}, {30, 30}});  // where its own anchors put it

    row.SetEnabled(false);
    last.SetAnchoredPosition({0, 0});
    StepFrames(1);
    ExpectPlaced(last, {{100, 300}, {100, 50}});  // at the top-left anchors the group gave it: not re-placed
}

TEST_F(LayoutGroupTest, APanelFitsItsRowsAndTheRowsFitTheirContent) {
    // A panel column whose height follows its rows; each row is a group sized by its children.
    auto& panel = MakeGroup<Norix::VerticalLayoutGroup>({400, 10});
    panel.SetPadding({10, 10, 10, 10});
    panel.SetSpacing(10);
    panel.SetChildControlSize(0, true);
    panel.SetChildControlSize(1, true);
    panel.SetChildForceExpand(0, true);
    group_->GetSceneObject().AddComponent<Norix::ContentSizeFitter>()->SetFit(
        1, Norix::ContentSizeFitter::FitMode::PreferredSize);
    group_->SetPivot({0, 1});  // grows downwards from its top edge
    std::vector<Norix::RectTransform*> rows;
    for (int i = 0; i < 2; ++i) {
        Norix::RectTransform& row = Child("Row", {10, 10});
        auto* group = row.GetSceneObject().AddComponent<Norix::HorizontalLayoutGroup>();
        group->SetChildControlSize(1, true);
        group->SetPadding({0, 5, 0, 5});
        Norix::RectTransform& cell = MakeRect(row.GetTransform(), "Cell", At({0, 0}, {50, 50}));
        cell.GetSceneObject().AddComponent<Norix::LayoutElement>()->SetPreferredSize(1, 60.0f + 10.0f * i);
        rows.push_back(&row);
    }
    StepFrames(1);
    // Rows of 70 and 80 (their cells plus padding), two paddings of 10 and a gap of 10: 180 tall.
    EXPECT_NEAR(group_->Size().y, 180.0f, 1e-3f);
    const float top = PlacedOf(*group_).corner.y + 180.0f;
    ExpectPlaced(*rows[0], {{110, top - 80}, {380, 70}});
    ExpectPlaced(*rows[1], {{110, top - 170}, {380, 80}});
}

TEST_F(LayoutGroupTest, AFitterSizesALabelToItsText) {
    Norix::RectTransform& rect = MakeRect(canvas_->GetTransform(), "Price", At({100, 100}, {10, 10}));
    auto* label = rect.GetSceneObject().AddComponent<Norix::TextLabel>();
    label->SetFontSize(20);
    label->SetWordWrap(false);
    label->SetText("1200\n5");
    auto* fitter = rect.GetSceneObject().AddComponent<Norix::ContentSizeFitter>();
    fitter->SetFit(0, Norix::ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetFit(1, Norix::ContentSizeFitter::FitMode::PreferredSize);
    StepFrames(1);
    // Monospace at 20: 12 per character; two lines are 24 apart, plus ascent 16 and descent 4.
    EXPECT_NEAR(rect.Size().x, 48.0f, 1e-3f);
    EXPECT_NEAR(rect.Size().y, 44.0f, 1e-3f);

    label->SetText("99");
    StepFrames(1);
    EXPECT_NEAR(rect.Size().x, 24.0f, 1e-3f) << "a new text is fitted in the next frame";
}

TEST_F(LayoutGroupTest, ARowLaysOutAgainWhenAChildAppearsOrTheScreenTurns) {
    auto& row = MakeGroup<Norix::HorizontalLayoutGroup>();
    group_->SetAnchorMin({0, 0});
    group_->SetAnchorMax({1, 0});  // as wide as the canvas
    group_->SetSizeDelta({0, 200});
    group_->SetAnchoredPosition({0, 0});
    row.SetChildControlSize(0, true);
    row.SetChildForceExpand(0, true);
    Norix::RectTransform& first = Child("First", {10, 50});
    Norix::RectTransform& second = Child("Second", {10, 50});
    second.GetSceneObject().SetActive(false);
    StepFrames(1);
    ExpectPlaced(first, {{0, 150}, {1000, 50}});

    second.GetSceneObject().SetActive(true);
    StepFrames(1);
    ExpectPlaced(first, {{0, 150}, {500, 50}});
    ExpectPlaced(second, {{500, 150}, {500, 50}});

    GetScreen().SetSize(2000, 1000);  // landscape; at match 0.5 the scale stays 1, so the row is 2000 wide
    StepFrames(1);
    const float width = canvas_->CanvasSize().x;
    EXPECT_NEAR(first.Size().x, width / 2.0f, 1e-2f);
    EXPECT_NEAR(PlacedOf(second).corner.x + PlacedOf(second).size.x, 2000.0f, 1e-2f);
}

TEST_F(LayoutGroupTest, ASteadyUiRunsNoLayoutPass) {
    auto& row = MakeGroup<Norix::HorizontalLayoutGroup>();
    row.SetChildControlSize(0, true);
    Child("A", {10, 50}, {.preferredWidth = 100});
    StepFrames(2);
    EXPECT_FALSE(Ui().Layout().Rebuild()) << "nothing changed since the last frame";

    // A tween moving a child is not a layout change: the move stays.
    Norix::RectTransform& moved = Child("B", {10, 50}, {.preferredWidth = 100});
    StepFrames(1);
    moved.GetTransform().SetPosition({400, 400, 0});
    StepFrames(1);
    EXPECT_FALSE(Ui().Layout().Rebuild());
    EXPECT_NEAR(PlacedOf(moved).corner.x, 400.0f, 1e-3f);  // its pivot, the bottom-left corner
}

}  // namespace
}  // namespace NorixTest
