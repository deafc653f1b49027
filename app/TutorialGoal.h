// Where the tutorial's arrows point, as a newcomer follows them: the tree under an arrow is felled (FellGoal),
// the shop under one is visited when there is something to sell (SellGoal), any other place (the repair
// station) is driven to and stood at until something happens there. A lesson that leads nowhere in time is left
// alone for a while and the level played on; a bot told to buy nothing leaves the purchase lesson alone.
#pragma once

#include "app/BotGoal.h"
#include "app/TutorialFollower.h"

namespace Tractor {

class FellGoal;
class SellGoal;

class TutorialGoal final : public BotGoal {
public:
    // Game seconds of a drive to an arrow's place that gets no nearer.
    static constexpr double kDrivePatience = 20.0;
    // Game seconds standing at an arrow's place with nothing happening.
    static constexpr double kPlacePatience = 3.0;
    // Game seconds the arrows are left alone after a lesson led nowhere.
    static constexpr double kIgnoreSeconds = 30.0;

    TutorialGoal(FellGoal& fell, SellGoal& sell) : fell(fell), sell(sell) {}

    const char* Name() const override { return "tutorial"; }
    std::optional<BotPlan> Plan(const BotView& view) override;
    void GiveUp(const BotView& view, const BotPlan& plan) override;

    void SetBuysUpgrades(bool buys) { buysUpgrades = buys; }

private:
    std::optional<BotPlan> GoToPlace(const BotView& view, const Norix::Vec3& place);

    FellGoal& fell;
    SellGoal& sell;
    bool buysUpgrades = true;
    TutorialFollower::Kind following = TutorialFollower::Kind::None;
    double ignoredUntil = -1.0;
};

}  // namespace Tractor
