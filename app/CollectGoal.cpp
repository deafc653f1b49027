// The drive's subject is the trunk itself, so a new trunk starts a new deadline.
#include "app/CollectGoal.h"

#include "app/BotWorld.h"
#include "engine/core/Transform.h"
#include "game/world/Resource.h"

namespace Tractor {

std::optional<BotPlan> CollectGoal::Plan(const BotView& view) {
    if (!view.playing || view.bodyCount >= view.bodyCapacity || view.world.TreeInReach(view.position))
        return std::nullopt;
    Resource* trunk = view.world.NearestTrunk(view.position);
    fetching = trunk;
    if (!trunk)
        return std::nullopt;
    return BotPlan::DriveTo(trunk->GetTransform().Position(), trunk, 0, kPatience);
}

void CollectGoal::GiveUp(const BotView& view, const BotPlan&) {
    if (Resource* trunk = fetching.Get())
        view.world.GiveUpPile(*trunk, view.now);
}

}  // namespace Tractor
