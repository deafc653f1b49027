// The repair screen on a phone-sized screen: the real screen, slot and tab templates under a canvas, the
// run's upgrade model in the registry, the level's hub with its coins, catalogues made in code or read from
// files, and taps fed through the input system at a widget's place on the screen, as a finger would.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/state/StateMachine.h"
#include "game/ui/repair/RepairScreen.h"
#include "game/ui/repair/UpgradeDataConfig.h"
#include "game/ui/repair/UpgradeSlot.h"
#include "game/ui/repair/UpgradeSlotConfig.h"
#include "game/upgrades/UpgradeModel.h"
#include "tests/support/EngineFixture.h"

namespace RepairTest {

// One tab of a catalogue made in code: its name and the (key, coefficient, prices) of its upgrades.
struct TabOutline {
    std::string name;
    std::vector<std::string> keys;  // each gets the coefficient 1.2 and the prices 50, 80, 130
};

class RepairFixture : public NorixTest::EngineFixture {
protected:
    static constexpr const char* kScreenTemplate = "templates/ui/repair_screen.json";

    void SetUp() override;
    void TearDown() override;

    // A catalogue of coefficient upgrades (1.2; 50, 80, 130 coins) in the given tabs.
    Tractor::UI::Repair::UpgradeDataConfig& MakeCatalogue(const std::vector<TabOutline>& tabs);
    // A catalogue of the given tabs, kept for the test.
    Tractor::UI::Repair::UpgradeDataConfig& KeepCatalogue(
        std::vector<Tractor::UI::Repair::UpgradeTabData> tabs);
    // An upgrade of `key` with the coefficient 1.2 and `prices`, kept for the test.
    Tractor::UI::Repair::UpgradeSlotConfig* Upgrade(const std::string& key, std::vector<std::int32_t> prices);
    // The screen from its template, given `catalogue` (the shipped one when null), initialised on the hub,
    // once it has slid into place.
    Tractor::UI::RepairScreen& OpenScreen(Tractor::UI::Repair::UpgradeDataConfig* catalogue = nullptr);
    // The screen from its template without Init, to change it first.
    Tractor::UI::RepairScreen& MakeScreen();

    void SetCoins(int coins);
    // A press and a release at the rect's centre, one frame each.
    void Tap(const Norix::RectTransform& target);
    void TapObject(const Norix::Component& onObject);

    // The slots shown, in order.
    std::vector<Tractor::UI::Repair::UpgradeSlot*> Slots() const;
    // What a slot shows: "buy 50", "short 80" (the not-enough button with its price), "max", or "none".
    static std::string Shown(const Tractor::UI::Repair::UpgradeSlot& slot);
    // The slot's greyed-out button, or null when it has none.
    static const Tractor::UI::Repair::UpgradeButton* LockedButton(
        const Tractor::UI::Repair::UpgradeSlot& slot);
    // The price text of the slot's greyed-out button, or "" when it has none.
    static std::string LockedPrice(const Tractor::UI::Repair::UpgradeSlot& slot);
    // Each tab's label and whether it looks selected, as "SAW*", "TRACTOR".
    std::vector<std::string> TabLooks() const;
    // Whether the back and the forward arrows are interactable, as "back forward" with "-" for inactive.
    std::string Arrows() const;

    Norix::Canvas* canvas = nullptr;
    Tractor::UI::RepairScreen* screen = nullptr;
    std::shared_ptr<Tractor::StateMachine> hub = std::make_shared<Tractor::StateMachine>();
    std::shared_ptr<Tractor::UpgradeModel> model = std::make_shared<Tractor::UpgradeModel>();

private:
    std::vector<std::unique_ptr<Tractor::UI::Repair::UpgradeSlotConfig>> configs_;
    std::vector<std::unique_ptr<Tractor::UI::Repair::UpgradeDataConfig>> catalogues_;
};

}  // namespace RepairTest
