// Fell the tree the crusher is at to the end, else drive into the nearest standing tree. A tree whose stage
// does not change for a while is not being hit (out of reach, behind a wall) and is left for a while.
#pragma once

#include "app/BotGoal.h"
#include "engine/core/Object.h"

namespace Tractor {

class DestructedByStepsObject;

class FellGoal final : public BotGoal {
public:
    // Game seconds a tree's stage may stay the same.
    static constexpr double kPatience = 12.0;

    const char* Name() const override { return "fell"; }
    std::optional<BotPlan> Plan(const BotView& view) override;
    // The plan to fell `tree` (none for null); it becomes the tree being felled.
    std::optional<BotPlan> PlanFor(DestructedByStepsObject* tree, const BotView& view);
    void GiveUp(const BotView& view, const BotPlan& plan) override;

private:
    Norix::Ref<DestructedByStepsObject> felling;
};

}  // namespace Tractor
