// A press that comes too early (the next scene still loading) is kept by the level sequencing; a lost one is
// repeated after the patience.
#include "app/NextLevelGoal.h"

#include "game/state/StateMachine.h"

namespace Tractor {

std::optional<BotPlan> NextLevelGoal::Plan(const BotView& view) {
    if (!view.hub || view.hub->CurrentGameState() != GameState::Complete)
        return std::nullopt;
    if (shownBy.lock() != view.hub) {
        shownBy = view.hub;
        shownAt = view.now;
        presses = 0;
    }
    if (presses == 0 && view.now - shownAt >= kLookSeconds)
        Press(*view.hub);
    return BotPlan::Hold(view.hub.get(), presses, kLookSeconds + kPatience);
}

void NextLevelGoal::GiveUp(const BotView& view, const BotPlan&) {
    Press(*view.hub);
}

void NextLevelGoal::Press(StateMachine& hub) {
    ++presses;
    // The completion screen's "next level" button raises this request on the hub.
    hub.MoveToNextLevel();
}

}  // namespace Tractor
