// A detour's target lies units away from the tractor, never so near that steering would let the stick go.
#include "app/UnstickGoal.h"

#include "app/BotWorld.h"
#include "game/world/DestructedByStepsObject.h"

namespace Tractor {

// Turns a drive that makes no headway into work on a tree close by or a short detour. Watch
// measures progress and leaves its finding in `obstacle` or in the world's detour; a later Plan
// reads them, the tree before the detour, and GiveUp drops the one that failed. Both plans go out
// with `drive` off, so Watch restarts on them and never takes standing at a tree for a new jam.
std::optional<BotPlan> UnstickGoal::Plan(const BotView& view) {
    if (!view.playing)
        return std::nullopt;
    if (DestructedByStepsObject* tree = obstacle.Get(); tree && !tree->Disabled()) {
        BotPlan plan = BotPlan::DriveTo(view.world.TreeApproach(*tree, view), tree, tree->currentStep,
                                        kMinePatience);
        plan.drive = false;
        return plan;
    }
    obstacle = nullptr;
    if (!view.world.DetourActive(view.now))
        return std::nullopt;
    BotPlan plan = BotPlan::DriveTo(view.world.Detour(), &view.world, 0, kDetourSeconds * 4.0);
    plan.drive = false;
    return plan;
}

void UnstickGoal::GiveUp(const BotView& view, const BotPlan& plan) {
    // The subject tells the two plans apart: a tree plan carries the tree, a detour plan the
    // world.
    if (DestructedByStepsObject* tree = obstacle.Get(); tree && plan.subject == tree) {
        view.world.GiveUp(*tree, view.now);
        obstacle = nullptr;
        DetourRound(view, tree->CacheTransform().Position() - view.position);
        return;
    }
    view.world.EndDetour();
}

void UnstickGoal::Reset() {
    obstacle = nullptr;
    watchSince = 0.0;
}

void UnstickGoal::RestartWatch(const BotView& view) {
    watchPosition = view.position;
    watchSince = view.now;
}

void UnstickGoal::Watch(const BotView& view, const BotPlan* plan) {
    if (!plan || !plan->drive || BotWorld::GroundDistance(view.position, watchPosition) >= kJamDistance) {
        RestartWatch(view);
        return;
    }
    if (view.now - watchSince < kWatchSeconds)
        return;
    // Restarting before the verdict gives the way out a full kWatchSeconds before the next one.
    RestartWatch(view);
    if (DestructedByStepsObject* blocking = view.world.NearestTree(view.position, kObstacleRadius)) {
        obstacle = blocking;
        return;
    }
    DetourRound(view, plan->target - view.position);
}

void UnstickGoal::DetourRound(const BotView& view, Norix::Vec3 ahead) {
    ahead.y = 0.0f;
    if (glm::length(ahead) < 0.1f)
        ahead = Norix::Vec3(view.forward.x, 0.0f, view.forward.z);
    ahead = glm::length(ahead) < 0.1f ? Norix::Vec3(0.0f, 0.0f, 1.0f) : glm::normalize(ahead);
    // With `ahead` (0, 0, 1) and detourSide 1, the side is (-1, 0, 0) and the target lies at (-3,
    // 0, -1.5) from the tractor; the next jam gives (3, 0, -1.5).
    const Norix::Vec3 side = Norix::Vec3(-ahead.z, 0.0f, ahead.x) * detourSide;
    detourSide = -detourSide;
    view.world.RequestDetour(view.position + side * kDetourSide - ahead * kDetourBack,
                             view.now + kDetourSeconds);
}

}  // namespace Tractor
