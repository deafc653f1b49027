// The drive's headway is counted in whole units still to go.
#include "app/CompleteGoal.h"

#include "app/BotWorld.h"
#include "engine/core/Transform.h"
#include "game/stations/CompleteTrigger.h"

namespace Tractor {

std::optional<BotPlan> CompleteGoal::Plan(const BotView& view) {
    CompleteTrigger* trigger = view.playing ? view.world.Trigger() : nullptr;
    if (!trigger)
        return std::nullopt;
    // Started: the completion scene takes the stick in a moment.
    if (trigger->HasStarted())
        return BotPlan::Hold(trigger, 0, kDrivePatience);
    const Norix::Vec3 pad = trigger->GetTransform().Position();
    const float distance = BotWorld::GroundDistance(view.position, pad);
    if (distance > BotWorld::kStationStopDistance)
        return BotPlan::DriveTo(pad, trigger, static_cast<std::int64_t>(distance), kDrivePatience);
    return BotPlan::Hold(trigger, -1, kPadPatience);
}

void CompleteGoal::GiveUp(const BotView& view, const BotPlan&) {
    CompleteTrigger* trigger = view.world.Trigger();
    if (!trigger)
        return;
    const Norix::Vec3 pad = trigger->GetTransform().Position();
    view.world.RequestDetour(pad - Norix::Vec3(0.0f, 0.0f, kBackOffDistance), view.now + kBackOffSeconds);
}

}  // namespace Tractor
