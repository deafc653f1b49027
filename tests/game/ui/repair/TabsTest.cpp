// The row of tabs: selecting by tap and by the arrows, the arrows' ends, tabs without upgrades, and one index
// for a tab everywhere, so a greyed tab in the middle of the row selects nothing wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/repair/TabsController.h"
#include "tests/game/ui/repair/RepairFixture.h"

namespace RepairTest {
namespace {

using namespace Tractor::UI::Repair;

// Opens the repair screen on a small catalogue made for each test, taps its tabs and arrows, and
// compares the looks of the tabs, the names on the slots and the indices reported through the tab
// change callback. Open must come first, since it builds the screen that the tap helpers reach
// into. In the expected looks a star marks the selected tab and a dash an inactive arrow.
class TabsTest : public RepairFixture {
protected:
    void Open(const std::vector<TabOutline>& tabs) {
        SetCoins(500);
        OpenScreen(&MakeCatalogue(tabs));
        // Added after the screen is open, so the list holds only changes caused by the test's own
        // taps and not the first selection.
        screen->tabsController->ChangeTabCallback.Add([this](int tab) { changes.push_back(tab); });
    }

    // Element 0 is the back arrow and element 1 the forward arrow.
    void TapArrow(int element) { TapObject(*screen->tabsController->tabArrowButtons[element]); }
    // Takes the place in the catalogue, counting greyed tabs too, because each tab is the child
    // with that same index.
    void TapTab(int catalogueIndex) {
        TapObject(*screen->tabsController->GetTransform()
                       .Child(catalogueIndex)
                       .GetSceneObject()
                       .GetComponent<TabButton>());
    }

    // The upgrade names on the slots shown.
    std::vector<std::string> SlotNames() const {
        std::vector<std::string> names;
        for (const UpgradeSlot* slot : Slots())
            names.push_back(slot->upgradeNameText->Text());
        return names;
    }

    std::vector<int> changes;
};

TEST_F(TabsTest, WithOneTabBothArrowsAreInactive) {
    Open({{"SAW", {"RING", "TOOTH"}}});
    EXPECT_EQ(TabLooks(), (std::vector<std::string>{"SAW*"}));
    EXPECT_EQ(Arrows(), "- -");
    TapArrow(1);
    EXPECT_TRUE(changes.empty());
}

TEST_F(TabsTest, TheArrowsStepThroughTheTabsAndStopAtTheEnds) {
    Open({{"SAW", {"RING"}}, {"DRIVE", {"SPEED"}}, {"BODY", {"CAPACITY"}}});
    EXPECT_EQ(Arrows(), "- forward");
    // Back on the first tab does nothing, which is why the changes below start with 1.
    TapArrow(0);
    TapArrow(1);
    EXPECT_EQ(TabLooks(), (std::vector<std::string>{"SAW", "DRIVE*", "BODY"}));
    EXPECT_EQ(SlotNames(), (std::vector<std::string>{"SPEED"}));
    EXPECT_EQ(Arrows(), "back forward");
    TapArrow(1);
    // This second tap comes on the last tab and is ignored: the taps report 1, 2, nothing, and
    // then 1 for the step back.
    TapArrow(1);
    EXPECT_EQ(Arrows(), "back -");
    TapArrow(0);
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 1}));
}

TEST_F(TabsTest, TappingTheSelectedTabChangesNothing) {
    Open({{"SAW", {"RING"}}, {"DRIVE", {"SPEED"}}});
    // The slot's address is kept because a rebuild could show the same text, while an unchanged
    // object proves that nothing was rebuilt.
    const UpgradeSlot* before = Slots()[0];
    TapTab(0);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(Slots()[0], before) << "no rebuild";
    TapTab(1);
    EXPECT_EQ(changes, (std::vector<int>{1}));
    EXPECT_EQ(SlotNames(), (std::vector<std::string>{"SPEED"}));
}

TEST_F(TabsTest, ATabWithoutUpgradesIsGreyedNeverSelectedAndSkippedByTheArrows) {
    Open({{"SAW", {"RING"}}, {"SOON", {}}, {"DRIVE", {"SPEED", "CAPACITY"}}});
    EXPECT_EQ(TabLooks(), (std::vector<std::string>{"SAW*", "SOON", "DRIVE"}));
    const auto* greyed =
        screen->tabsController->GetTransform().Child(1).GetSceneObject().GetComponent<TabButton>();
    EXPECT_EQ(greyed->backgroundImage->Sprite(), "ui/tab_locked");
    TapTab(1);
    EXPECT_TRUE(changes.empty());

    // One step goes from tab 0 past the greyed tab 1, and the index reported is 2, the place in
    // the catalogue and not among the selectable tabs.
    TapArrow(1);
    EXPECT_EQ(changes, (std::vector<int>{2}));
    EXPECT_EQ(SlotNames(), (std::vector<std::string>{"SPEED", "CAPACITY"}));
    EXPECT_EQ(Arrows(), "back -");
    TapArrow(0);
    EXPECT_EQ(SlotNames(), (std::vector<std::string>{"RING"}));
    TapTab(2);
    EXPECT_EQ(SlotNames(), (std::vector<std::string>{"SPEED", "CAPACITY"}));
    EXPECT_EQ(Logs().Count(Norix::LogLevel::Error), 0u);
}

TEST_F(TabsTest, AGreyedFirstTabLeavesTheScreenOnTheFirstTabWithUpgrades) {
    Open({{"SOON", {}}, {"SAW", {"RING"}}});
    EXPECT_EQ(TabLooks(), (std::vector<std::string>{"SOON", "SAW*"}));
    EXPECT_EQ(SlotNames(), (std::vector<std::string>{"RING"}));
    // The greyed tab before the selected one is no target, so the back arrow is inactive although
    // the index is 1.
    EXPECT_EQ(Arrows(), "- -");
}

}  // namespace
}  // namespace RepairTest
