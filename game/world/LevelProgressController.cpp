// The level progress as a float quotient of destroyed objects over objects.
#include "game/world/LevelProgressController.h"

#include "framework/registry/ObjectExtension.h"

namespace Tractor {

// Keeps a running count of destroyed objects that starts at the number passed in, so a level
// resumed from a save goes on from there. Each callback raises the count first and then hands the
// new quotient to the state machine.
LevelProgressController::LevelProgressController(std::int32_t startedTreesNumber,
                                                 std::shared_ptr<StateMachine> stateMachine,
                                                 std::int32_t fullDestructedTreesNumber)
    : startedTreesNumber(startedTreesNumber),
      fullDestructedTreesNumber(fullDestructedTreesNumber),
      stateMachine(std::move(stateMachine)) {}

void LevelProgressController::HandleTreeFullDestructedCallback(
    DestructedByStepsObject& /*destructedByStepsObject*/) {
    fullDestructedTreesNumber += 1;
    // The count has already gone up here, so it stays right even when there is no state machine to
    // tell.
    if (!General::ObjectExtension::LogIfNull(stateMachine))
        stateMachine->ChangeLevelProgress(GetLevelProgress());
}

float LevelProgressController::GetLevelProgress() const {
    // Both casts matter: 3 of 12 gives 0.25, where integer division would give 0.
    return static_cast<float>(fullDestructedTreesNumber) / static_cast<float>(startedTreesNumber);
}

}  // namespace Tractor
