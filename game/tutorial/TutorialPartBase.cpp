// What the parts share: the end of a part, the hub lookup, the indicator and the arrows.
#include "game/tutorial/TutorialPartBase.h"

#include "engine/core/Log.h"
#include "framework/registry/MC.h"
#include "game/state/StateMachine.h"
#include "game/tutorial/TutorialArrow.h"
#include "game/tutorial/TutorialArrowConfig.h"
#include "game/tutorial/TutorialIndicator.h"

namespace Tractor::Tutorial {

// Shared steps for the concrete parts, which call them from their own Run, InitIndicator and
// Complete. A part's Complete takes down its pointers and ends with TutorialPartCompleteInvoke.
void TutorialPartBase::OnDestroy() {
    connections.clear();
}

void TutorialPartBase::TutorialPartCompleteInvoke() {
    // Cleared before the event is raised, so whatever its listeners set off no longer reaches the
    // finished part through these connections.
    connections.clear();
    if (TutorialPartComplete.HasListeners())
        TutorialPartComplete.Invoke();
}

std::shared_ptr<StateMachine> TutorialPartBase::FindStateMachine() const {
    std::shared_ptr<StateMachine> hub;
    General::MC::Instance().GetSingleComponent(this, hub);
    return hub;
}

void TutorialPartBase::PointIndicator(TutorialIndicator* given, Norix::Transform* target) {
    // Stored even when there is no target, so a later StopIndicator still acts on it.
    indicator = given;
    if (indicator && target)
        indicator->Init(target);
}

void TutorialPartBase::StopIndicator() {
    if (indicator)
        indicator->Stop();
}

TutorialArrow* TutorialPartBase::PlaceArrow(const Norix::Ref<TutorialArrowConfig>& arrowConfig,
                                            const Norix::Transform& target) {
    if (!arrowConfig) {
        Norix::Log::Warning("Tutorial part has no arrow config; no arrow is shown.", this);
        return nullptr;
    }
    return arrowConfig->PlaceArrow(GetTransform(), target);
}

void TutorialPartBase::RemoveArrow(Norix::Ref<TutorialArrow>& arrow) {
    if (arrow)
        arrow->Remove();
    // Emptied so that a check such as the one in TutorialRepair::PointAtStation sees no arrow and
    // can place a new one.
    arrow.Reset();
}

}  // namespace Tractor::Tutorial
