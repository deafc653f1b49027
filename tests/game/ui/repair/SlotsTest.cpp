// The slots of a tab: what each offers against the coins, the purchase chain and its order, the level bars,
// a stale button, and the tutorial's greying, all through taps on the real slot template.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/repair/SlotsViewController.h"
#include "tests/game/ui/repair/RepairFixture.h"

namespace RepairTest {
namespace {

using namespace Tractor::UI::Repair;
using Tractor::UpgradeModel;

class SlotsTest : public RepairFixture {
protected:
    // One tab with RING, TOOTH and SIZE, each 50, 80, 130 coins.
    void OpenSaw(int coins) {
        SetCoins(coins);
        OpenScreen(&MakeCatalogue({{"SAW", {"RING", "TOOTH", "SIZE"}}}));
    }

    std::vector<std::string> Offers() const {
        std::vector<std::string> shown;
        for (const UpgradeSlot* slot : Slots())
            shown.push_back(Shown(*slot));
        return shown;
    }

    void Buy(int slot) { TapObject(*Slots()[slot]->purchaseUpgradeButton); }

    // The colours of the slot's visible bars: '#' filled, '.' not.
    static std::string Bars(const UpgradeSlot& slot) {
        std::vector<BarImage*> bars;
        slot.upgradeBarParent->GetSceneObject().GetComponentsInChildren(bars);
        std::string row;
        for (const BarImage* bar : bars)
            row += bar->fillImage->GetColor() == slot.visualizationConfig->FillBarColor() ? '#' : '.';
        return row;
    }

    std::vector<std::string> happenings;
};

TEST_F(SlotsTest, EachSlotOffersItsNextLevelAgainstTheCoinsAndEqualCoinsBuy) {
    model->SetFromUI(UpgradeModel::SawTooth, 1, 1.2f);
    model->SetFromUI(UpgradeModel::SawSize, 3, 1.2f);
    OpenSaw(80);
    EXPECT_EQ(Offers(), (std::vector<std::string>{"buy 50", "buy 80", "max"}));

    SetCoins(79);
    Logs().Clear();
    Buy(1);  // the button still shows 80: a stale offer buys nothing and the slots show the truth
    EXPECT_EQ(Offers(), (std::vector<std::string>{"buy 50", "short 80", "max"}));
    EXPECT_EQ(model->GetUpgradeLevelByKey(UpgradeModel::SawTooth), 1);
    EXPECT_EQ(hub->CurrentCoinsAmount(), 79);
}

TEST_F(SlotsTest, APurchaseTakesTheCoinsThenRaisesTheLevelThenRefreshesThenTellsTheScreen) {
    model->SetFromUI(UpgradeModel::SawTooth, 1, 1.2f);
    OpenSaw(100);
    EXPECT_EQ(Offers(), (std::vector<std::string>{"buy 50", "buy 80", "buy 50"}));
    hub->CoinsNumberChangedCallback.Add(
        [this](int total) { happenings.push_back("coins " + std::to_string(total)); });
    hub->CoinsSpentCallback.Add(
        [this](int spent) { happenings.push_back("spent " + std::to_string(spent)); });
    model->UpgradedCallback.Add([this] {
        happenings.push_back("model RING " +
                             std::to_string(model->GetUpgradeLevelByKey(UpgradeModel::SawRing)) + " slots " +
                             Shown(*Slots()[0]));
    });
    screen->UpgradeCallback.Add([this] { happenings.push_back("screen " + Shown(*Slots()[0])); });

    Buy(0);
    EXPECT_EQ(happenings, (std::vector<std::string>{"coins 50", "spent 50", "model RING 1 slots buy 50",
                                                    "screen short 80"}));
    const Tractor::GameUpgradesModel bought = model->GetForGame();
    EXPECT_EQ(bought.levels.crusherDisksNumberLevel, 1u);
    EXPECT_FLOAT_EQ(bought.amounts.crusherDisksNumberAmount, 1.2f);
    // TOOTH's 80 could be bought with 100 coins, not with the 50 left.
    EXPECT_EQ(Offers(), (std::vector<std::string>{"short 80", "short 80", "buy 50"}));
}

TEST_F(SlotsTest, BuyingTheLastLevelShowsTheHighestLevelButtonAndKeepsItsPrice) {
    model->SetFromUI(UpgradeModel::SawRing, 2, 1.2f);
    OpenSaw(130);
    Buy(0);
    EXPECT_EQ(hub->CurrentCoinsAmount(), 0);
    EXPECT_EQ(model->GetUpgradeLevelByKey(UpgradeModel::SawRing), 3);
    EXPECT_EQ(Shown(*Slots()[0]), "max");
    EXPECT_EQ(Slots()[0]->CurrentPrice(), 130);
    Buy(0);  // the hidden button takes no tap
    EXPECT_EQ(model->GetUpgradeLevelByKey(UpgradeModel::SawRing), 3);
}

TEST_F(SlotsTest, TheBarsShowTheLevelOutOfTheUpgradesLevels) {
    model->SetFromUI(UpgradeModel::SawRing, 3, 1.2f);
    OpenScreen(&KeepCatalogue({{"SAW", {Upgrade("RING", {1, 2, 3, 4, 5})}}}));
    EXPECT_EQ(Bars(*Slots()[0]), "###..");
    EXPECT_EQ(Slots()[0]->upgradeNameText->Text(), "RING");
    EXPECT_EQ(Slots()[0]->icon->Sprite(), "ui/upgrade_ring");
}

TEST_F(SlotsTest, GreyingLeavesTheFirstSlotAndShowsTheNextPriceOnTheOthersEvenAtTheTop) {
    model->SetFromUI(UpgradeModel::SawSize, 3, 1.2f);  // at the top: no next price to show
    OpenSaw(200);
    screen->DeactivateForTutorial();
    StepFrames(1);
    EXPECT_EQ(Offers(), (std::vector<std::string>{"buy 50", "none", "max"}));
    EXPECT_EQ(LockedPrice(*Slots()[1]), "50");
    EXPECT_EQ(LockedPrice(*Slots()[2]), "");
    EXPECT_EQ(Bars(*Slots()[2]), "...");
    EXPECT_EQ(Slots()[1]->background->Sprite(), "ui/slot_locked");
    EXPECT_EQ(Logs().Count(Norix::LogLevel::Error), 0u);

    Buy(0);  // the tutorial's purchase refreshes every slot to its normal button
    EXPECT_EQ(Offers(), (std::vector<std::string>{"buy 80", "buy 50", "max"}));
    screen->ActivateAfterTutorial();
    StepFrames(1);
    EXPECT_EQ(LockedPrice(*Slots()[1]), "") << "the slots are built anew";
    EXPECT_EQ(Slots()[1]->background->Sprite(), "ui/slot");
}

}  // namespace
}  // namespace RepairTest
