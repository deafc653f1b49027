// The repair station: once the coins reach what an upgrade cost at the last visit, drive in and stand until the
// repair screen opens; on the screen, tap where the tutorial's hand points while it is shown, else buy through
// its buttons (RepairShopper). A visit whose screen does not open is given up for a while.
#pragma once

#include "app/BotGoal.h"
#include "app/RepairShopper.h"

namespace Tractor {

class RepairGoal final : public BotGoal {
public:
    // Game seconds standing in the station without its screen opening.
    static constexpr double kStationPatience = 2.0;
    // Game seconds of a drive to the station that gets no nearer.
    static constexpr double kDrivePatience = 20.0;
    // Game seconds on the screen without a purchase or its closing.
    static constexpr double kScreenPatience = 60.0;

    const char* Name() const override { return "repair"; }
    std::optional<BotPlan> Plan(const BotView& view) override;
    void GiveUp(const BotView& view, const BotPlan& plan) override;

    // False: the bot never drives in to buy, and closes a screen it finds open.
    void SetBuysUpgrades(bool buys) { shopper.buysUpgrades = buys; }

private:
    // While the tutorial's hand points at a button, taps it (after a look); false when no hand points anywhere.
    bool TapWhereTheHandPoints(const BotView& view);

    RepairShopper shopper;
    double handSeenAt = -1.0;  // when the hand was first seen pointing; -1 while none is shown
};

}  // namespace Tractor
