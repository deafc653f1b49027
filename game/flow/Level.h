// The composition root of one level scene. It creates the level's hub, and three frames later builds the
// level's systems in a fixed order from the saved progress (or from the level data), announces the starting
// values, wires the shop's coins to the hub, unlocks the completion trigger at the target progress, relays
// the trigger's two events to the level sequencing and writes the progress record when asked.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "game/flow/LevelObjectsList.h"
#include "game/flow/LevelPreferences.h"
#include "game/state/ProjectData.h"

namespace Tractor {

class CamerasController;
class CollidersActivityController;
class DestructedByStepsObjectsHandler;
class LevelObjectsEventsListener;
class LevelObjectsSpawner;
class LevelProgressController;
class LevelsController;
class Resource;
class SaveLoadController;
class StateMachine;
class TractorUpgradeHandler;
class WorldResourcesController;

class Level final : public Norix::Component {
public:
    Level();
    ~Level() override;

    // The completion scene has started.
    Norix::Event<> LevelPreCompleteCallback;
    // The completion scene has finished.
    Norix::Event<> LevelCompleteCallback;

    // Level progress (0 to 1) at which the completion trigger is unlocked.
    float targetPercentCompleteFloat = 0.9f;
    LevelObjectsList levelObjects;
    Norix::Ref<LevelPreferences> preferences;

    // Writes the level's current state into the progress record: on every call while the level runs. Once the
    // completion scene has begun nothing more is written, so the reset record of the level's end stands. Logs
    // "SaveLevel completed." or "SaveLevel failed.".
    void SaveLevel();
    // Writes the record with the level's own state emptied: the sequencing's level number, the upgrades and
    // the coins, the trunks still in the body counted as sold (the completion sells them all). Logs "Reset
    // saves completed." or "Reset saves failed.".
    void ResetLevelSaves();

    // The level's hub, made when the component is created.
    const std::shared_ptr<StateMachine>& GetStateMachine() const { return stateMachine; }
    // Whether the systems have been built (three frames after creation).
    bool IsBuilt() const { return isBuilt; }
    // Whether the completion trigger has been unlocked.
    bool IsComplete() const { return isComplete; }

    // Fields in order: "targetPercentCompleteFloat", "levelObjects", "preferences".
    void VisitFields(Norix::FieldVisitor& visitor) override;
    // Creates and registers the level's hub and listens to its progress.
    void Awake() override;
    // Starts the routine that builds the level three frames from now.
    void Start() override;
    // Unwires the shop and stops the collider refresh.
    void OnDisable() override;
    // Stops listening to the hub, which may outlive the level in the registry.
    void OnDestroy() override;

private:
    Norix::Routine BuildRoutine();
    void CheckReferences() const;
    void BuildAllSystems();
    void BuildTractor(const std::optional<ProjectData>& record);
    void BuildProgressControl(const std::optional<ProjectData>& record);
    // The objects the saved stages have felled (restored by then), warning when the record's count differs.
    std::int32_t FelledTreesNumber(const std::optional<ProjectData>& record) const;
    void BuildCollidersActivity();
    void BuildCameras();
    void AnnounceStartingValues(const std::optional<ProjectData>& record);
    void SubscribeOnObjectsEvents();
    // New trunks from the pool for the saved body contents; none without a record or without saved trunks.
    std::optional<std::vector<Resource*>> CreateResourceToSend(
        const std::optional<ProjectData>& record) const;
    void HandleLevelProgressChanged(float progress);
    void UnlockCompleteTrigger();
    void HandleCompleteSceneStarted();
    // The registered LevelsController with a built level, or null after the warnings that stop a save.
    LevelsController* SaveTarget();
    // The coins with the worth of the trunks in the tractor's body.
    int CoinsWithBody() const;

    std::shared_ptr<TractorUpgradeHandler> tractorUpgradeHandler;
    std::shared_ptr<DestructedByStepsObjectsHandler> destructedByStepsObjectsHandler;
    std::shared_ptr<LevelObjectsEventsListener> objectsEventsListener;
    std::shared_ptr<LevelObjectsSpawner> objectsSpawner;
    std::unique_ptr<CollidersActivityController> collidersActivityController;
    std::unique_ptr<CamerasController> camerasController;
    std::shared_ptr<StateMachine> stateMachine;
    std::shared_ptr<LevelProgressController> levelProgressController;
    std::unique_ptr<SaveLoadController> saveLoadController;
    std::shared_ptr<WorldResourcesController> worldResourcesController;
    // The level's and its progress controller's listeners on the hub, which may outlive the level.
    std::vector<Norix::Connection> hubConnections;
    bool isBuilt = false;
    bool isComplete = false;
    // The completion scene has begun: the level's state is no longer saved.
    bool isCompleting = false;
    // The level's end (the reset record) has been handed to the saves; later saves would overwrite it.
    bool isCompleteSaveCompleted = false;
};

}  // namespace Tractor
