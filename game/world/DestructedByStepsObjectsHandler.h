// The level's answer to destruction requests: drops a finished stage's trunks, plays its particles, shows the
// next stage or hides the object and reports it to the event hub; restores saved stages when the level
// starts.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "game/state/StateMachine.h"
#include "game/world/DestructedByStepsObject.h"
#include "game/world/LevelObjectsSpawner.h"
#include "game/world/SaveLoadController.h"
#include "game/world/WorldResourcesController.h"

namespace Tractor {

class DestructedByStepsObjectsHandler {
public:
    // Listens to every object of `objects` (the level's list, in the order saves follow), then puts each
    // into its saved stage, or every object into stage 0 when there is no saved progress. Objects that
    // outlive the handler are no longer listened to.
    DestructedByStepsObjectsHandler(const std::vector<Norix::Ref<DestructedByStepsObject>>& objects,
                                    SaveLoadController& progress,
                                    std::shared_ptr<LevelObjectsSpawner> spawner,
                                    std::shared_ptr<WorldResourcesController> worldResourcesController,
                                    Norix::Transform* ground, std::shared_ptr<StateMachine> stateMachine);
    DestructedByStepsObjectsHandler(const DestructedByStepsObjectsHandler&) = delete;
    DestructedByStepsObjectsHandler& operator=(const DestructedByStepsObjectsHandler&) = delete;

    // Plays one pooled particle burst per mesh at `position` (world units); warns "particlesMeshes is empty."
    // when there is none.
    void PlayParticles(const Norix::Vec3& position,
                       const std::vector<std::shared_ptr<const Norix::Mesh>>& particlesMeshes,
                       float sizeMultiplier);

private:
    void ListenDestructingRequests();
    void InitObjects(const std::vector<std::int32_t>& savedSteps);
    void InitObjects();
    void HandleDestructingRequest(DestructedByStepsObject& source);
    void DropResource(DestructedByStepsObject& source, const StageOfDestructionDescription& stage);
    void HideObject(DestructedByStepsObject* source);
    void StopListening(const DestructedByStepsObject& source);
    void ShowResidual(DestructedByStepsObject* source);

    std::shared_ptr<LevelObjectsSpawner> objectsSpawner;
    std::shared_ptr<WorldResourcesController> worldResourcesController;
    Norix::Ref<Norix::Transform> ground;
    std::shared_ptr<StateMachine> stateMachine;
    std::vector<Norix::Ref<DestructedByStepsObject>> objects;
    std::vector<Norix::Connection> destructionRequests;  // one per entry of `objects`, same order
};

}  // namespace Tractor
