// Headway is a unit nearer the counter on the way, a trunk fewer in the body once there.
#include "app/SellGoal.h"

#include <limits>

#include "app/BotWorld.h"
#include "engine/core/Transform.h"
#include "game/stations/ShopLogic.h"

namespace Tractor {

bool SellGoal::WantsToSell(const BotView& view) {
    if (view.bodyCapacity > 0 && view.bodyCount >= view.bodyCapacity)
        selling = true;
    if (view.bodyCount == 0)
        selling = false;
    // Nothing left to fell or to pick up while the pad is still locked: sell what there is.
    if (!selling && view.bodyCount > 0 && !view.world.NearestTrunk(view.position) &&
        !view.world.NearestTree(view.position, std::numeric_limits<float>::max()))
        selling = true;
    return selling;
}

std::optional<BotPlan> SellGoal::Plan(const BotView& view) {
    ShopLogic* shop = view.playing ? view.world.Shop() : nullptr;
    if (!shop || !WantsToSell(view))
        return std::nullopt;
    const Norix::Vec3 counter = shop->GetTransform().Position();
    const float distance = BotWorld::GroundDistance(view.position, counter);
    if (distance > BotWorld::kStationStopDistance)
        return BotPlan::DriveTo(counter, shop, static_cast<std::int64_t>(distance), kDrivePatience);
    return BotPlan::Hold(shop, view.bodyCount, kUnloadPatience);
}

void SellGoal::GiveUp(const BotView& view, const BotPlan&) {
    ShopLogic* shop = view.world.Shop();
    if (!shop)
        return;
    Norix::Vec3 away = view.position - shop->GetTransform().Position();
    away.y = 0.0f;
    away = glm::length(away) > 0.1f ? glm::normalize(away) : Norix::Vec3(0.0f, 0.0f, -1.0f);
    view.world.RequestDetour(view.position + away * kLeaveDistance, view.now + kLeaveSeconds);
}

}  // namespace Tractor
