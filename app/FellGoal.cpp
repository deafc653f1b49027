// Standing at a tree with the crusher on it is felling it, so only the way there is watched for jams; the stage
// is the headway.
#include "app/FellGoal.h"

#include <limits>

#include "app/BotWorld.h"
#include "game/world/DestructedByStepsObject.h"

namespace Tractor {

std::optional<BotPlan> FellGoal::Plan(const BotView& view) {
    if (!view.playing)
        return std::nullopt;
    DestructedByStepsObject* tree = view.world.TreeInReach(view.position);
    if (!tree)
        tree = view.world.NearestTree(view.position, std::numeric_limits<float>::max());
    return PlanFor(tree, view);
}

std::optional<BotPlan> FellGoal::PlanFor(DestructedByStepsObject* tree, const BotView& view) {
    felling = tree;
    view.world.SetFelling(tree);
    if (!tree)
        return std::nullopt;
    BotPlan plan = BotPlan::DriveTo(view.world.TreeApproach(*tree, view), tree, tree->currentStep, kPatience);
    plan.drive = !view.mining;
    return plan;
}

void FellGoal::GiveUp(const BotView& view, const BotPlan&) {
    if (DestructedByStepsObject* tree = felling.Get())
        view.world.GiveUp(*tree, view.now);
}

}  // namespace Tractor
