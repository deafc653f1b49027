// Build order and start-up announcements of a level; the saving rules are in SaveLevel.
#include "game/flow/Level.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "framework/registry/MC.h"
#include "framework/registry/NorixObjectExtension.h"
#include "framework/registry/ObjectExtension.h"
#include "game/flow/CamerasController.h"
#include "game/flow/LevelObjectsEventsListener.h"
#include "game/flow/LevelsController.h"
#include "game/state/CameraBase.h"
#include "game/state/StateMachine.h"
#include "game/stations/CompleteTrigger.h"
#include "game/stations/ShopLogic.h"
#include "game/tractor/Tractor.h"
#include "game/tractor/TractorConfigurator.h"
#include "game/tractor/TractorStateMachine.h"
#include "game/upgrades/TractorUpgradeHandler.h"
#include "game/world/CollidersActivityController.h"
#include "game/world/DestructedByStepsObject.h"
#include "game/world/DestructedByStepsObjectsHandler.h"
#include "game/world/LevelObjectsSpawner.h"
#include "game/world/LevelProgressController.h"
#include "game/world/Resource.h"
#include "game/world/SaveLoadController.h"
#include "game/world/WorldResourcesController.h"
#include "pool/ObjectPooler.h"

namespace Tractor {

using General::NorixObjectExtension;
using General::ObjectExtension;

// Builds a level in stages around one hub and keeps its saved record in step. Awake makes the hub,
// and Start launches a routine that builds the systems three frames later, each step drawing on
// objects made by the steps before it. From then on progress arrives through the hub, and reaching
// the target unlocks the completion trigger, whose events are passed on to the level sequencing.
// Saving runs through SaveTarget, which refuses until the build is done, and two flags stop
// ordinary saves once the completion has begun.
Level::Level() = default;
// Defined here because the unique_ptr members point to types the header only forward-declares;
// destroying them needs the full definitions included above.
Level::~Level() = default;

void Level::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "targetPercentCompleteFloat", targetPercentCompleteFloat);
    Norix::Field(visitor, "levelObjects", levelObjects);
    Norix::Field(visitor, "preferences", preferences);
}

void Level::Awake() {
    stateMachine = std::make_shared<StateMachine>();
    General::MC::Instance().Add(stateMachine, General::SetMode::Force);
    // Connected before the build, so the progress announced at its end is already heard: a level
    // resumed past its target unlocks the trigger straight away.
    hubConnections.push_back(
        stateMachine->LevelProgressChangedCallback.Connect(this, &Level::HandleLevelProgressChanged));
}

void Level::Start() {
    StartRoutine(BuildRoutine());
}

Norix::Routine Level::BuildRoutine() {
    // Until these frames have passed the upgrade handler is null and isBuilt is false, so a save
    // asked for meanwhile writes nothing and the earlier record stays as it was.
    for (int frame = 0; frame < 3; ++frame)
        co_await Norix::NextFrame{};
    CheckReferences();
    // Must come before the next two calls, which dereference the event listener and the collider
    // controller created in it.
    BuildAllSystems();
    SubscribeOnObjectsEvents();
    collidersActivityController->StartRefreshDestructedByStepsObject();
}

void Level::CheckReferences() const {
    NorixObjectExtension::LogIfNull(levelObjects.tractor);
    NorixObjectExtension::LogIfNull(levelObjects.objectPooler);
    NorixObjectExtension::LogIfNull(levelObjects.shopLogic);
    if (levelObjects.destructableTrees.empty())
        Norix::Log::Warning(Norix::TypeName<DestructedByStepsObject>() + "[] is empty.", this);
}

// The order matters. The spawner comes first because the tractor's trunks, the upgrade handler and
// the resource controllers take it; the tree handler needs the world resources; and the starting
// values are announced once the progress controller exists.
void Level::BuildAllSystems() {
    saveLoadController = std::make_unique<SaveLoadController>();
    // One read for the whole build: every step starts from the same record.
    ProjectData saved;
    // Stays empty when no record could be read, which the later steps treat as a fresh level; a
    // record full of zeros is still a record.
    std::optional<ProjectData> record;
    if (saveLoadController->TryGet(saved))
        record = std::move(saved);

    objectsSpawner = std::make_shared<LevelObjectsSpawner>(levelObjects.objectPooler.Get());
    General::MC::Instance().Add(objectsSpawner, General::SetMode::Force);
    BuildTractor(record);
    worldResourcesController =
        std::make_shared<WorldResourcesController>(objectsSpawner, *saveLoadController);
    destructedByStepsObjectsHandler = std::make_shared<DestructedByStepsObjectsHandler>(
        levelObjects.destructableTrees, *saveLoadController, objectsSpawner, worldResourcesController,
        levelObjects.ground.Get(), stateMachine);
    // Has to follow the tree handler: the felled count is taken from the trees' restored state,
    // not from the record alone.
    BuildProgressControl(record);
    objectsEventsListener = std::make_shared<LevelObjectsEventsListener>();
    BuildCollidersActivity();
    BuildCameras();
    AnnounceStartingValues(record);
    isBuilt = true;
}

// Without a tractor no upgrade handler is made, and SaveTarget then refuses every save of this
// level.
void Level::BuildTractor(const std::optional<ProjectData>& record) {
    Tractor* tractor = levelObjects.tractor.Get();
    if (!tractor)
        return;  // reported by CheckReferences
    const std::optional<std::vector<Resource*>> resources = CreateResourceToSend(record);
    tractor->Init(resources ? &*resources : nullptr);
    tractorUpgradeHandler =
        record ? std::make_shared<TractorUpgradeHandler>(*tractor, record->upgradesModel, stateMachine,
                                                         objectsSpawner)
               : std::make_shared<TractorUpgradeHandler>(*tractor, stateMachine, objectsSpawner);
    // The listener holds its own share of the hub, so it does not depend on this level being
    // alive. It is added after Init, so the count of the restored trunks is sent separately by
    // AnnounceStartingValues.
    tractor->stateMachine->BodyContainedResourceNumberChangedCallback.Add(
        [hub = stateMachine](int number) { hub->ChangeContainedResourceNumber(number); });
}

// Keeps the saved order and skips trunks the pool cannot serve: three saved entries with one
// failed spawn give a list of two. The spawner must already exist.
std::optional<std::vector<Resource*>> Level::CreateResourceToSend(
    const std::optional<ProjectData>& record) const {
    if (!record)
        return std::nullopt;
    const std::vector<BodyContainedResourceData>& saved = record->bodyContainedResources;
    if (saved.empty()) {
        Norix::Log::Info("Resource to send is zero.", this);
        return std::nullopt;
    }
    std::vector<Resource*> resources;
    resources.reserve(saved.size() + 1);
    for (const BodyContainedResourceData& entry : saved) {
        Resource* resource = objectsSpawner->SpawnResource(entry.type);
        if (!resource)
            continue;  // the spawner has logged why the pool could not serve
        // The saved worth replaces whatever the spawned trunk carries, because CoinsWithBody later
        // adds up this field.
        resource->cost = entry.cost;
        resources.push_back(resource);
    }
    return resources;
}

void Level::BuildProgressControl(const std::optional<ProjectData>& record) {
    const auto startedTreesNumber = static_cast<std::int32_t>(levelObjects.destructableTrees.size());
    levelProgressController = std::make_shared<LevelProgressController>(startedTreesNumber, stateMachine,
                                                                        FelledTreesNumber(record));
    // The listener is a plain pointer to the progress controller, so the connection is kept with
    // the level's own and dropped in OnDestroy.
    hubConnections.push_back(stateMachine->DestructedObjectCallback.Connect(
        levelProgressController.get(), &LevelProgressController::HandleTreeFullDestructedCallback));
}

std::int32_t Level::FelledTreesNumber(const std::optional<ProjectData>& record) const {
    if (!record)
        return 0;
    // The saved stages tell which objects are felled; a count that disagrees (a damaged or tampered record)
    // would leave the completion locked for good, or unlock it early.
    const auto felled = static_cast<std::int32_t>(
        std::count_if(levelObjects.destructableTrees.begin(), levelObjects.destructableTrees.end(),
                      [](const Norix::Ref<DestructedByStepsObject>& tree) { return tree && tree->Disabled(); }));
    // With 40 in the record but 38 disabled trees, the warning reads "40 while the saved stages
    // fell 38" and 38 is used. An empty reference in the list never counts as felled, though it
    // does count towards the total.
    if (felled != record->fullDestructedTreesNumber) {
        Norix::FieldFaults::Fault fault{"fullDestructedTreesNumber",
                                        std::to_string(record->fullDestructedTreesNumber) + " while the saved stages fell " +
                                            std::to_string(felled),
                                        std::to_string(felled)};
        Norix::Log::Warning(saveLoadController->FieldWarning(fault), this);
    }
    return felled;
}

void Level::BuildCollidersActivity() {
    // Without preferences (after the null-check warning) the refresh runs on its defaults.
    CollidersRefreshPreferences refresh;
    if (!NorixObjectExtension::LogIfNull(preferences))
        refresh = preferences->collidersRefreshPreferences;
    Tractor* tractor = levelObjects.tractor.Get();
    collidersActivityController = std::make_unique<CollidersActivityController>(
        this, tractor ? &tractor->CacheTransform() : nullptr, levelObjects.destructableTrees, refresh);
}

void Level::BuildCameras() {
    Tractor* tractor = levelObjects.tractor.Get();
    camerasController = std::make_unique<CamerasController>(levelObjects.mainCamera.Get(), stateMachine,
                                                            tractor ? &tractor->CacheTransform() : nullptr);
    camerasController->InitCameras();
}

void Level::AnnounceStartingValues(const std::optional<ProjectData>& record) {
    // This adds to the hub's total instead of setting it, so it may run only once per hub: a
    // second call would turn 120 saved coins into 240.
    stateMachine->AddCoinsNumber(record ? record->coinsNumber : 0);
    stateMachine->ChangeLevelProgress(levelProgressController->GetLevelProgress());
    Tractor* tractor = levelObjects.tractor.Get();
    if (!tractor)
        return;
    stateMachine->HandleBodyCapacityChanged(tractor->configurator->Data().bodyCapacity);
    stateMachine->ChangeContainedResourceNumber(tractor->ContainedResourcesNumber());
}

void Level::SubscribeOnObjectsEvents() {
    std::shared_ptr<StateMachine> hub;
    if (!General::MC::Instance().GetSingleComponent(this, hub)) {
        Norix::Log::Warning(
            "Object of type " + Norix::TypeName<StateMachine>() + " was not found in the Mediator.", this);
        return;
    }
    // The handler is identified by hub and method, so OnDisable has to pass the same hub to take
    // it off again.
    objectsEventsListener->SubscribeOnShop(levelObjects.shopLogic.Get(), hub.get());
}

void Level::OnDisable() {
    std::shared_ptr<StateMachine> hub;
    if (!General::MC::Instance().GetSingleComponent(this, hub)) {
        Norix::Log::Warning(
            "Object of type " + Norix::TypeName<StateMachine>() + " was not found in the Mediator.", this);
    } else if (ObjectExtension::LogNotNull(objectsEventsListener)) {
        objectsEventsListener->UnsubscribeFromShop(levelObjects.shopLogic.Get(), hub.get());
    }
    // Null when the level is disabled before its build has run.
    if (collidersActivityController)
        collidersActivityController->StopRefreshDestructedByStepsObject();
}

void Level::OnDestroy() {
    hubConnections.clear();
}

// The negated comparison is deliberate: any comparison with NaN is false, so NaN returns here,
// whereas a plain "less than" test would let it through. With the default target, 0.89 returns and
// 0.9 unlocks.
void Level::HandleLevelProgressChanged(float progress) {
    // A progress that is not a number (a level without objects) counts as below the target.
    if (isComplete || !(progress >= targetPercentCompleteFloat))
        return;
    UnlockCompleteTrigger();
    // Set before the hub is told, so a listener that changes the progress again cannot unlock the
    // trigger twice.
    isComplete = true;
    stateMachine->NewLevelUnlockedInvoke();
}

void Level::UnlockCompleteTrigger() {
    CompleteTrigger* trigger = levelObjects.completeTrigger.Get();
    if (NorixObjectExtension::LogIfNull(trigger))
        return;
    trigger->GetSceneObject().SetActive(true);
    const Norix::Ref<Level> self(this);
    trigger->StartCompleteSceneCallback.Add([self] {
        if (self)
            self->HandleCompleteSceneStarted();
    });
    trigger->LevelCompleteCallback.Add([self] {
        if (self)
            self->LevelCompleteCallback.Invoke();
    });
}

void Level::HandleCompleteSceneStarted() {
    // Raised before the event, because its listener writes the reset record; a SaveLevel call
    // during or after that must not put the old trees and trunks back.
    isCompleting = true;
    LevelPreCompleteCallback.Invoke();
}

LevelsController* Level::SaveTarget() {
    Norix::Ref<LevelsController> levelsController;
    General::MC::Instance().GetSingleComponent(this, levelsController);
    // The first missing object ends the check, so at most one of the two is logged. The final
    // isBuilt test covers a save requested in the middle of the build.
    if (ObjectExtension::LogIfNull(tractorUpgradeHandler) ||
        NorixObjectExtension::LogIfNull(levelsController))
        return nullptr;
    return isBuilt ? levelsController.Get() : nullptr;
}

void Level::SaveLevel() {
    if (isCompleting || isCompleteSaveCompleted)
        return;
    LevelsController* levelsController = SaveTarget();
    if (!levelsController)
        return;
    const int levelNumber = levelsController->CurrentLevelIndex();
    const Tractor* tractor = levelObjects.tractor.Get();
    static const std::vector<Norix::Ref<Resource>> kNoTrunks;
    const bool saved = saveLoadController->TrySave(
        levelObjects.destructableTrees, tractorUpgradeHandler->GetGameUpgradesModel(),
        worldResourcesController->droppedResources, tractor ? tractor->GetContainedResources() : kNoTrunks,
        stateMachine->CurrentCoinsAmount(), levelNumber,
        levelProgressController->GetFullDestructedTreesNumber());
    Norix::Log::Info(saved ? "SaveLevel completed." : "SaveLevel failed.", this);
}

// Ignores isCompleting, since it is meant to run during the completion. The sequencing has already
// raised its number by the first call, so finishing level 3 stores level 4 with no felled trees
// and no trunks.
void Level::ResetLevelSaves() {
    LevelsController* levelsController = SaveTarget();
    if (!levelsController)
        return;
    const bool saved = saveLoadController->TrySave({}, tractorUpgradeHandler->GetGameUpgradesModel(), {}, {},
                                                   CoinsWithBody(), levelsController->CurrentLevelIndex(), 0);
    Norix::Log::Info(saved ? "Reset saves completed." : "Reset saves failed.", this);
    // Even a write the disk refuses stays the record the game reads: the level's state is not saved again.
    isCompleteSaveCompleted = true;
}

int Level::CoinsWithBody() const {
    // Summed in 64 bits and capped at the 32-bit maximum, so a huge total cannot wrap to a
    // negative one. With 100 coins and two trunks worth 15 each the result is 130.
    std::int64_t coins = stateMachine->CurrentCoinsAmount();
    if (const Tractor* tractor = levelObjects.tractor.Get()) {
        for (const Norix::Ref<Resource>& trunk : tractor->GetContainedResources()) {
            if (trunk)
                coins += trunk->cost;
        }
    }
    return static_cast<int>(std::min<std::int64_t>(coins, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace Tractor
