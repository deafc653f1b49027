// Reports the start and the completion of every level to the engine's analytics client. Lives in the start
// scene for the whole run.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "framework/registry/ISingleComponent.h"

namespace Tractor {

class LevelsController;

class AnalyticsManager final : public Norix::Component, public General::ISingleComponent {
public:
    // Sends the level-started event with the level's number as decimal text.
    void StartNewLevel(int levelNumber);
    // Sends the level-finished event: completed, score 0, the level's number as decimal text, no properties.
    void LevelComplete(int levelNumber);

    // Fields in order: "levelsController" (the start scene's LevelsController).
    void VisitFields(Norix::FieldVisitor& visitor) override;
    // Survives level loads, registers itself and listens to the level sequencing.
    void OnEnable() override;
    // Stops listening.
    void OnDisable() override;

private:
    Norix::Ref<LevelsController> levelsController;
    std::vector<Norix::Connection> levelsConnections;  // while enabled
};

}  // namespace Tractor
