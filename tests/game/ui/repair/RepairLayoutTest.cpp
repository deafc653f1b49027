// The shipped repair screen on a phone, a tall phone and a landscape screen: it loads without a complaint,
// everything it draws is on screen, the slots share their row inside the panel, and each slot's buttons sit
// inside it.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "tests/game/ui/repair/RepairFixture.h"

namespace RepairTest {
namespace {

using Norix::Vec2;

// Opens the shipped screen at three sizes and compares rectangles in world space. BoxOf turns a
// component's rect into a Box, and the tests ask whether boxes lie inside one another or overlap.
// SetUp fixes the size before the screen opens and updates the layout last, so the corners read by
// the tests are current. This tolerance leans towards passing in both comparisons, so rounding in
// the layout does not fail a test.
constexpr float kTolerance = 0.01f;

struct Box {
    Vec2 min{0.0f};
    Vec2 max{0.0f};

    // The outer box is widened by the tolerance: within a width of 720, an edge at 720.005 still
    // counts as inside and one at 720.02 does not.
    bool Inside(const Box& outer) const {
        return min.x >= outer.min.x - kTolerance && min.y >= outer.min.y - kTolerance &&
               max.x <= outer.max.x + kTolerance && max.y <= outer.max.y + kTolerance;
    }
    // Boxes have to share more than the tolerance on both axes. Neighbours that merely touch, one
    // ending at x = 240 and the next starting there, do not overlap, because 240 is not below
    // 239.99.
    bool Overlaps(const Box& other) const {
        return min.x < other.max.x - kTolerance && other.min.x < max.x - kTolerance &&
               min.y < other.max.y - kTolerance && other.min.y < max.y - kTolerance;
    }
};

Box BoxOf(const Norix::Component& onObject) {
    const auto corners = onObject.GetSceneObject().GetComponent<Norix::RectTransform>()->GetWorldCorners();
    // Corners 0 and 2 are opposite each other and serve as the minimum and the maximum, which
    // holds as long as the rect is neither turned nor mirrored. The component's object needs a
    // RectTransform.
    return {corners[0], corners[2]};
}

class RepairLayoutTest : public RepairFixture, public ::testing::WithParamInterface<Vec2> {
protected:
    void SetUp() override {
        RepairFixture::SetUp();
        // Replaces the 720 by 1280 of the base SetUp; the canvas keeps its reference resolution,
        // so the other sizes exercise its scaling.
        GetEngine().GetSubsystem<Norix::Screen>().SetSize(static_cast<int>(GetParam().x),
                                                          static_cast<int>(GetParam().y));
        SetCoins(120);
        OpenScreen();
        GetEngine().GetSubsystem<Norix::UiSystem>().UpdateLayout();
    }

    Box ScreenBox() const { return {Vec2(0.0f), GetParam()}; }
};

TEST_P(RepairLayoutTest, LoadsWithoutAComplaintAndDrawsOnlyOnScreen) {
    // The screen was loaded and opened in SetUp and the log has not been cleared since, so this
    // covers the loading too.
    EXPECT_TRUE(Logs().Messages(Norix::LogLevel::Warning).empty());
    EXPECT_EQ(Logs().Count(Norix::LogLevel::Error), 0u);
    Norix::UiDrawList list;
    GetEngine().GetSubsystem<Norix::UiSystem>().BuildDrawList(list);
    // Without a lower limit, a screen that draws nothing would pass the loop below.
    ASSERT_GT(list.primitives.size(), 60u);
    for (const Norix::UiPrimitive& primitive : list.primitives) {
        if (const auto* quad = std::get_if<Norix::UiQuad>(&primitive)) {
            // A corner becomes a box without size, which turns Inside into a test of a single
            // point.
            for (const Vec2 corner : quad->corners)
                EXPECT_TRUE((Box{corner, corner}.Inside(ScreenBox()))) << quad->sprite;
        } else {
            // Whatever is not a quad has to be a text, or std::get throws. For a text its position
            // is checked, not how far its letters reach.
            const auto& text = std::get<Norix::UiText>(primitive);
            EXPECT_TRUE((Box{text.position, text.position}.Inside(ScreenBox()))) << text.text;
        }
    }
}

TEST_P(RepairLayoutTest, TheSlotsShareTheirRowInsideThePanelWithTheirButtonsInside) {
    const std::vector<Tractor::UI::Repair::UpgradeSlot*> slots = Slots();
    ASSERT_EQ(slots.size(), 3u);
    // The panel is the parent of the object that carries the slots' controller, so moving that
    // object in the template changes what is measured here.
    const Box panel = BoxOf(*screen->slotsViewController->GetSceneObject()
                                 .GetTransform()
                                 .Parent()
                                 ->GetSceneObject()
                                 .GetComponent<Norix::RectTransform>());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const Box slot = BoxOf(*slots[i]);
        // Widths are compared with the first slot's, so the slots have to share the row equally.
        EXPECT_NEAR(slot.max.x - slot.min.x, BoxOf(*slots[0]).max.x - BoxOf(*slots[0]).min.x, kTolerance);
        EXPECT_TRUE(slot.Inside(panel));
        EXPECT_TRUE(BoxOf(*slots[i]->purchaseUpgradeButton).Inside(slot));
        EXPECT_TRUE(BoxOf(*slots[i]->icon).Inside(slot));
        // A slot is checked against the one before it, and the first has none.
        if (i > 0) {
            EXPECT_FALSE(slot.Overlaps(BoxOf(*slots[i - 1])));
        }
    }
    EXPECT_TRUE(panel.Inside(ScreenBox()));
    EXPECT_TRUE(BoxOf(*screen->coinsText).Inside(ScreenBox()));
    EXPECT_FALSE(BoxOf(*screen->coinsText).Overlaps(panel)) << "the coins sit above the panel";
    EXPECT_TRUE(BoxOf(*screen->closeButton).Inside(ScreenBox()));
}

INSTANTIATE_TEST_SUITE_P(Screens, RepairLayoutTest,
                         ::testing::Values(Vec2(720.0f, 1280.0f), Vec2(1080.0f, 2400.0f),
                                           Vec2(1280.0f, 720.0f)),
                         [](const ::testing::TestParamInfo<Vec2>& info) {
                             // GoogleTest allows letters, digits and underscores in these names.
                             // The casts matter: std::to_string of the float 720 would bring in a
                             // decimal point.
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
}  // namespace RepairTest
