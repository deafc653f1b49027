// Ways out of a jam. Every drive is watched: a tractor that should move but stays put has hit something. A tree
// in the way is felled (and given up, with a detour, when it does not fall); a wall or a corner is driven
// round, to one side and then the other on the next jam. Detours other goals ask for (backing off the pad,
// leaving the shop) are driven here too.
#pragma once

#include "app/BotGoal.h"
#include "engine/core/Object.h"

namespace Tractor {

class DestructedByStepsObject;

class UnstickGoal final : public BotGoal {
public:
    // A drive that covers less than this (world units) in kWatchSeconds (game seconds) is jammed.
    static constexpr float kJamDistance = 0.3f;
    static constexpr double kWatchSeconds = 1.5;
    // Trees within this distance of a jammed tractor are taken to be in the way.
    static constexpr float kObstacleRadius = 5.0f;
    // Game seconds an obstacle's stage may stay the same before it is given up.
    static constexpr double kMinePatience = 6.0;
    // Game seconds and world units of a detour round a jam.
    static constexpr double kDetourSeconds = 1.0;
    static constexpr float kDetourSide = 3.0f;
    static constexpr float kDetourBack = 1.5f;

    const char* Name() const override { return "unstick"; }
    std::optional<BotPlan> Plan(const BotView& view) override;
    void GiveUp(const BotView& view, const BotPlan& plan) override;
    void Reset() override;

    // Follows this frame's chosen plan: drives are timed for jams, anything else restarts the watch.
    void Watch(const BotView& view, const BotPlan* plan);

private:
    void RestartWatch(const BotView& view);
    // A detour to the side of the way `ahead` (world direction on the ground, any length).
    void DetourRound(const BotView& view, Norix::Vec3 ahead);

    Norix::Ref<DestructedByStepsObject> obstacle;
    Norix::Vec3 watchPosition{0.0f};
    double watchSince = 0.0;
    float detourSide = 1.0f;
};

}  // namespace Tractor
