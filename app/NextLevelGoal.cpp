// A tap that comes too early (the next scene still loading) is kept by the level sequencing; a lost one is
// repeated after the patience.
#include "app/NextLevelGoal.h"

#include "app/UiTapper.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/state/StateMachine.h"
#include "game/ui/CompleteScreen.h"

namespace Tractor {

std::optional<BotPlan> NextLevelGoal::Plan(const BotView& view) {
    if (!view.hub || view.hub->CurrentGameState() != GameState::Complete)
        return std::nullopt;
    if (shownBy.lock() != view.hub) {
        shownBy = view.hub;
        shownAt = view.now;
        taps = 0;
        tapDue = true;
    }
    if (tapDue && view.now - shownAt >= kLookSeconds && Tap(view)) {
        ++taps;
        tapDue = false;
    }
    return BotPlan::Hold(view.hub.get(), taps, kLookSeconds + kPatience);
}

void NextLevelGoal::GiveUp(const BotView&, const BotPlan&) {
    tapDue = true;
}

bool NextLevelGoal::Tap(const BotView& view) {
    const auto* screen = view.engine.FindFirstComponent<UI::CompleteScreen>();
    const Norix::Button* button = screen ? screen->nextLevelButton.Get() : nullptr;
    const auto* rect = button ? button->GetSceneObject().GetComponent<Norix::RectTransform>() : nullptr;
    return rect && view.hand.Tap(*rect);
}

}  // namespace Tractor
