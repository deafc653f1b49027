// A tree the crusher is at is felled first, as without a tutorial; the lesson comes after the trunks nearby.
#include "app/TutorialGoal.h"

#include "app/BotWorld.h"
#include "app/FellGoal.h"
#include "app/SellGoal.h"

namespace Tractor {

std::optional<BotPlan> TutorialGoal::Plan(const BotView& view) {
    following = TutorialFollower::Kind::None;
    if (!view.playing || view.now < ignoredUntil || view.world.TreeInReach(view.position))
        return std::nullopt;
    const TutorialFollower::Lead lead = TutorialFollower::Read(view.engine, view.position);
    following = lead.kind;
    switch (lead.kind) {
        case TutorialFollower::Kind::Tree:
            return fell.PlanFor(lead.tree, view);
        case TutorialFollower::Kind::Shop:
            // With nothing to sell, trunks come first.
            if (view.bodyCount == 0)
                return std::nullopt;
            sell.StartSelling();
            return sell.Plan(view);
        case TutorialFollower::Kind::Place:
            // The lesson there is a purchase.
            return buysUpgrades ? GoToPlace(view, lead.point) : std::nullopt;
        case TutorialFollower::Kind::None:
            break;
    }
    return std::nullopt;
}

std::optional<BotPlan> TutorialGoal::GoToPlace(const BotView& view, const Norix::Vec3& place) {
    const float distance = BotWorld::GroundDistance(view.position, place);
    if (distance > BotWorld::kStationStopDistance)
        return BotPlan::DriveTo(place, this, static_cast<std::int64_t>(distance), kDrivePatience);
    return BotPlan::Hold(this, -1, kPlacePatience);
}

void TutorialGoal::GiveUp(const BotView& view, const BotPlan& plan) {
    if (following == TutorialFollower::Kind::Tree)
        fell.GiveUp(view, plan);
    else if (following == TutorialFollower::Kind::Shop)
        sell.GiveUp(view, plan);
    ignoredUntil = view.now + kIgnoreSeconds;
}

}  // namespace Tractor
