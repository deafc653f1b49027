// Stage answers, hiding with the residual left visible, particle bursts and the restore of saved stages.
#include "game/world/DestructedByStepsObjectsHandler.h"

#include "engine/core/Log.h"
#include "framework/registry/NorixObjectExtension.h"
#include "framework/registry/ObjectExtension.h"
#include "game/state/GameAudio.h"
#include "game/state/ProjectData.h"

namespace Tractor {

namespace {

// Particle bursts start this far above the object's pivot.
constexpr float kParticlesHeight = 2.0f;

}  // namespace

// Routes every object's destruction request to one method that carries out the whole answer. A
// request drops the stage's resource, plays sound and particles, then either shows the next stage
// or hides the object, brings back its residual and informs the state machine. Objects saved as
// finished go through the same hiding and residual steps at construction, but without drop, sound
// or report. The lists objects and destructionRequests run in parallel, so one index must mean the
// same object in both.
DestructedByStepsObjectsHandler::DestructedByStepsObjectsHandler(
    const std::vector<Norix::Ref<DestructedByStepsObject>>& objects, SaveLoadController& progress,
    std::shared_ptr<LevelObjectsSpawner> spawner,
    std::shared_ptr<WorldResourcesController> worldResourcesController, Norix::Transform* ground,
    std::shared_ptr<StateMachine> stateMachine)
    : objectsSpawner(std::move(spawner)),
      worldResourcesController(std::move(worldResourcesController)),
      ground(ground),
      stateMachine(std::move(stateMachine)),
      objects(objects) {
    // Listening has to come before the restore: hiding an object saved as finished looks up its
    // connection by index in destructionRequests, which must be filled by then.
    ListenDestructingRequests();
    ProjectData saved;
    if (progress.TryGet(saved)) {
        InitObjects(saved.destructedByStepsObjectSteps);
    } else {
        InitObjects();
    }
}

void DestructedByStepsObjectsHandler::ListenDestructingRequests() {
    destructionRequests.reserve(objects.size());
    for (const auto& object : objects) {
        // A missing object still gets an empty connection, which keeps the two lists aligned.
        destructionRequests.push_back(
            object ? object->DestructionRequiredCallback.Connect(
                         this, &DestructedByStepsObjectsHandler::HandleDestructingRequest)
                   : Norix::Connection());
    }
}

// An object listed twice is heard twice; hiding it stops the last of those, as each request hides it once.
void DestructedByStepsObjectsHandler::StopListening(const DestructedByStepsObject& source) {
    // The test precedes the decrement, so two entries are visited as 1, then 0, and an empty list
    // never enters the body with a wrapped unsigned index.
    for (std::size_t i = objects.size(); i-- > 0;) {
        if (objects[i].Raw() == &source && destructionRequests[i].Connected()) {
            destructionRequests[i].Disconnect();
            return;
        }
    }
}

void DestructedByStepsObjectsHandler::InitObjects(const std::vector<std::int32_t>& savedSteps) {
    // Saved steps are matched to objects by position alone, so reordering the level's list would
    // give objects each other's stages. The shorter list ends the loop.
    for (std::size_t i = 0; i < objects.size() && i < savedSteps.size(); ++i) {
        DestructedByStepsObject* object = objects[i].Get();
        if (!object)
            continue;
        bool stepsEnded = false;
        object->Init(savedSteps[i], stepsEnded);
        if (stepsEnded) {
            HideObject(object);
            ShowResidual(object);
        }
    }
}

void DestructedByStepsObjectsHandler::InitObjects() {
    for (const auto& object : objects) {
        if (!object)
            continue;
        bool stepsEnded = false;
        object->Init(0, stepsEnded);
    }
}

void DestructedByStepsObjectsHandler::HandleDestructingRequest(DestructedByStepsObject& source) {
    const StageOfDestructionDescription* stage = source.CurrentStage();
    if (!stage) {
        Norix::Log::Warning("Destruction request past the last stage.", &source);
        // Leaving here keeps an object that is already finished from dropping its resource again.
        return;
    }
    // Drop, sound and particles all belong to the stage being finished, so they come before
    // currentStep moves on.
    DropResource(source, *stage);
    GameAudio::Of(source.GetSceneObject().GetEngine()).Play(&GameSounds::stageFall);
    PlayParticles(source.CacheTransform().Position() + Norix::Vec3(0.0f, kParticlesHeight, 0.0f),
                  stage->particlesMeshes, stage->sizeMultiplier);
    if (source.IsLastStage()) {
        // With three stages, index 2 becomes 3, the value that Init recognises as ended when it is
        // restored from a save.
        source.currentStep += 1;
        HideObject(&source);
        ShowResidual(&source);
        // Reported last, when the index, the disabled flag and the visuals already describe a
        // finished object. A missing state machine skips only this report.
        if (!General::ObjectExtension::LogIfNull(stateMachine))
            stateMachine->HandleDestructedObject(source);
    } else {
        source.SwitchStep(source.currentStep + 1);
    }
}

void DestructedByStepsObjectsHandler::DropResource(DestructedByStepsObject& source,
                                                   const StageOfDestructionDescription& stage) {
    // Without a controller only the drop is lost; the caller carries on with the rest of the
    // answer.
    if (General::ObjectExtension::LogIfNull(worldResourcesController))
        return;
    worldResourcesController->DropResource(source.drop, stage.dropNumber, stage.cost,
                                           source.CacheTransform().Position());
}

void DestructedByStepsObjectsHandler::PlayParticles(
    const Norix::Vec3& position, const std::vector<std::shared_ptr<const Norix::Mesh>>& particlesMeshes,
    float sizeMultiplier) {
    if (particlesMeshes.empty()) {
        Norix::Log::Warning("particlesMeshes is empty.");
        return;
    }
    if (General::ObjectExtension::LogIfNull(objectsSpawner))
        return;
    for (const auto& mesh : particlesMeshes)
        objectsSpawner->PlayDestructingParticle(mesh, position, ground.Get(), sizeMultiplier);
}

void DestructedByStepsObjectsHandler::HideObject(DestructedByStepsObject* source) {
    if (General::NorixObjectExtension::IsNull(source))
        return;
    StopListening(*source);
    source->GetSceneObject().SetActive(false);
    General::NorixObjectExtension::DestroyNotNull(source->mainCollider);
    // From here on RefreshPass passes over the object, whose main collider has just been
    // destroyed.
    source->SetDisabled(true);
}

void DestructedByStepsObjectsHandler::ShowResidual(DestructedByStepsObject* source) {
    if (General::NorixObjectExtension::IsNull(source))
        return;
    // HideObject switched the whole object off. It is switched on again for the residual's sake,
    // and the loop then hides each stage's visual so that none reappears with it.
    source->GetSceneObject().SetActive(true);
    for (const StageOfDestructionDescription& stage : source->destroyingSteps) {
        if (Norix::SceneObject* visual = stage.renderer.Get())
            visual->SetActive(false);
    }
}

}  // namespace Tractor
