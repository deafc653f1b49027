// The screen's headway is the coins spent; the drive's, a unit nearer the station.
#include "app/RepairGoal.h"

#include "app/BotWorld.h"
#include "app/TutorialFollower.h"
#include "app/UiTapper.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/state/StateMachine.h"
#include "game/stations/RepairLogic.h"
#include "game/ui/repair/RepairScreen.h"

namespace Tractor {

std::optional<BotPlan> RepairGoal::Plan(const BotView& view) {
    if (view.hub && view.hub->CurrentGameState() == GameState::Repair) {
        UI::RepairScreen* screen = view.engine.FindFirstComponent<UI::RepairScreen>();
        if (screen && !TapWhereTheHandPoints(view))
            shopper.Shop(*screen, view.hand, view.now);
        return BotPlan::Hold(screen, view.coins, kScreenPatience);
    }
    RepairLogic* station = view.playing ? view.world.RepairStation() : nullptr;
    if (!station || !station->Enabled() || !shopper.WantsToVisit(view.coins, view.now))
        return std::nullopt;
    const Norix::Vec3 at = station->GetTransform().Position();
    const float distance = BotWorld::GroundDistance(view.position, at);
    if (distance > BotWorld::kStationStopDistance)
        return BotPlan::DriveTo(at, station, static_cast<std::int64_t>(distance), kDrivePatience);
    return BotPlan::Hold(station, -1, kStationPatience);
}

bool RepairGoal::TapWhereTheHandPoints(const BotView& view) {
    Norix::RectTransform* button = TutorialFollower::PointedButton(view.engine);
    if (!button) {
        handSeenAt = -1.0;
        return false;
    }
    // A newcomer looks at the hand for a moment (and the screen slides in) before tapping. The narrowed screen
    // has no close button, so this is its only way out, even for a bot told to buy nothing.
    if (handSeenAt < 0.0)
        handSeenAt = view.now;
    if (view.now - handSeenAt >= RepairShopper::kLookSeconds && !view.hand.IsTapping())
        view.hand.Tap(*button);
    return true;
}

void RepairGoal::GiveUp(const BotView& view, const BotPlan&) {
    shopper.VisitFailed(view.now);
}

}  // namespace Tractor
