// The pick-up goal counts trunks held at one moment and is met once: selling later does not undo it.
#include "game/tutorial/TutorialFelling.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/state/StateMachine.h"
#include "game/world/DestructedByStepsObject.h"

namespace Tractor::Tutorial {

namespace {

// Waits for two goals, a set of trees felled and enough trunks held, and completes when both flags
// are set. tutorialArrows lists the trees still awaited; the destroy callback and the Update poll
// both report through MarkFelled, and whichever comes first removes the entry. A tree counts as
// standing only while it exists, is not disabled and is active in the hierarchy.
bool StillStanding(const DestructedByStepsObject* target) {
    return target && !target->Disabled() && target->GetSceneObject().ActiveInHierarchy();
}

}  // namespace

void TutorialFelling::Awake() {
    SetUpdating(false);
}

void TutorialFelling::Run() {
    PlaceArrows();
    stateMachine = FindStateMachine();
    if (stateMachine) {
        pickUpConnection = stateMachine->ContainedResourceNumberChangedCallback.Connect(
            this, &TutorialFelling::HandleContainedResourceCallback);
    }
    // Both flags come from the starting state: with no standing tree, or an amount of 0 or less,
    // that goal is already met.
    isFellingComplete = tutorialArrows.empty();
    isPickUpComplete = targetPickUpResourcesAmount <= 0;
    // Done before the check, because Complete switches updating off again.
    SetUpdating(true);
    CheckGoals();
}

void TutorialFelling::PlaceArrows() {
    tutorialArrows.clear();
    tutorialArrows.reserve(targetObjects.size());
    for (const Norix::Ref<DestructedByStepsObject>& ref : targetObjects) {
        DestructedByStepsObject* target = ref.Get();
        if (!StillStanding(target))
            continue;
        // The entry is kept even when no arrow could be made, since the entry is what holds the
        // part open.
        tutorialArrows.emplace_back(target, PlaceArrow(arrowConfig, target->CacheTransform()));
        connections.push_back(
            target->DestroyCallback.Connect(this, &TutorialFelling::HandleDestructedCallback));
    }
}

void TutorialFelling::InitIndicator(TutorialIndicator* given) {
    DestructedByStepsObject* first = tutorialArrows.empty() ? nullptr : tutorialArrows.front().first.Get();
    // All trees may be down while trunks are still missing; no target is passed then.
    PointIndicator(given, first ? &first->CacheTransform() : nullptr);
}

void TutorialFelling::Update() {
    // Runs backwards because MarkFelled erases the entry at i; the lower indexes still to be
    // visited keep their places.
    for (std::size_t i = tutorialArrows.size(); i-- > 0;) {
        if (!StillStanding(tutorialArrows[i].first.Get()))
            MarkFelled(i);
    }
}

void TutorialFelling::HandleDestructedCallback(DestructedByStepsObject& target) {
    for (std::size_t i = 0; i < tutorialArrows.size(); ++i) {
        if (tutorialArrows[i].first.Get() == &target) {
            MarkFelled(i);
            return;
        }
    }
}

void TutorialFelling::MarkFelled(std::size_t entry) {
    RemoveArrow(tutorialArrows[entry].second);
    tutorialArrows.erase(tutorialArrows.begin() + static_cast<std::ptrdiff_t>(entry));
    if (!tutorialArrows.empty())
        return;
    isFellingComplete = true;
    CheckGoals();
}

void TutorialFelling::HandleContainedResourceCallback(int number) {
    if (number < targetPickUpResourcesAmount)
        return;
    // With an amount of 3, counts of 1 and 2 are ignored and 3 ends the listening, so a later drop
    // is not seen.
    pickUpConnection.Disconnect();
    isPickUpComplete = true;
    CheckGoals();
}

void TutorialFelling::CheckGoals() {
    if (isFellingComplete && isPickUpComplete)
        Complete();
}

void TutorialFelling::Complete() {
    StopIndicator();
    for (auto& [target, arrow] : tutorialArrows)
        RemoveArrow(arrow);
    tutorialArrows.clear();
    pickUpConnection.Disconnect();
    SetUpdating(false);
    TutorialPartCompleteInvoke();
}

void TutorialFelling::OnDestroy() {
    // This connection is held apart from the connections list, so it is dropped here.
    pickUpConnection.Disconnect();
    TutorialPartBase::OnDestroy();
}

void TutorialFelling::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "targetObjects", targetObjects);
    Norix::Field(visitor, "targetPickUpResourcesAmount", targetPickUpResourcesAmount);
    Norix::Field(visitor, "arrowConfig", arrowConfig);
}

}  // namespace Tractor::Tutorial
