// One thing the autoplay bot may want to do (fell a tree, sell at the shop, press "next level"). The bot asks
// its goals in order of priority; the first with a plan steers this frame. A plan that makes no headway for its
// patience is given up, and the goal's fallback chooses what a person would do instead, so no wait lasts
// forever.
#pragma once

#include <optional>

#include "app/BotPlan.h"
#include "app/BotView.h"

namespace Tractor {

class BotGoal {
public:
    virtual ~BotGoal() = default;

    // A short name for reports ("fell", "sell").
    virtual const char* Name() const = 0;
    // What to do this frame, or none when the goal has nothing to do now.
    virtual std::optional<BotPlan> Plan(const BotView& view) = 0;
    // `plan` has gone on for its patience without headway: choose another way (give the thing up, back off and
    // come again, press again).
    virtual void GiveUp(const BotView& view, const BotPlan& plan) = 0;
    // A new level has started: forget what belonged to the last one.
    virtual void Reset() {}
};

}  // namespace Tractor
