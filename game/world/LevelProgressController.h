// Counts the level's fully destroyed trees and cacti and announces the level progress through the hub.
#pragma once

#include <cstdint>
#include <memory>

#include "game/state/StateMachine.h"

namespace Tractor {

class DestructedByStepsObject;

class LevelProgressController {
public:
    // `startedTreesNumber`: objects in the level; `fullDestructedTreesNumber`: those already destroyed
    // (saved).
    LevelProgressController(std::int32_t startedTreesNumber, std::shared_ptr<StateMachine> stateMachine,
                            std::int32_t fullDestructedTreesNumber);

    // Listens to the hub's DestructedObjectCallback: counts one more destroyed object and raises the
    // progress.
    void HandleTreeFullDestructedCallback(DestructedByStepsObject& destructedByStepsObject);
    // Destroyed objects over objects, 0 to 1 (not a number for a level without objects).
    float GetLevelProgress() const;
    std::int32_t GetFullDestructedTreesNumber() const { return fullDestructedTreesNumber; }

private:
    std::int32_t startedTreesNumber;
    std::int32_t fullDestructedTreesNumber;
    std::shared_ptr<StateMachine> stateMachine;
};

}  // namespace Tractor
