// Pick up the nearest trunk lying within reach while the body has room, unless the crusher is at a tree: that
// tree is felled first, since its trunks land around it. A trunk not reached in time is left for a while, with
// the trunks lying where it lies.
#pragma once

#include "app/BotGoal.h"
#include "engine/core/Object.h"

namespace Tractor {

class Resource;

class CollectGoal final : public BotGoal {
public:
    // Game seconds to reach a trunk.
    static constexpr double kPatience = 8.0;

    const char* Name() const override { return "collect"; }
    std::optional<BotPlan> Plan(const BotView& view) override;
    void GiveUp(const BotView& view, const BotPlan& plan) override;

private:
    Norix::Ref<Resource> fetching;
};

}  // namespace Tractor
