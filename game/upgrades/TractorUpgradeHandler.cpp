// Upgrade levels turned into crusher, teeth, vehicle body, capacity and speed factors of the tractor.
#include "game/upgrades/TractorUpgradeHandler.h"

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routines/Routine.h"
#include "framework/registry/MC.h"
#include "framework/registry/NorixObjectExtension.h"
#include "framework/registry/ObjectExtension.h"
#include "game/state/GameAudio.h"
#include "game/state/GeometricProgression.h"
#include "game/tractor/Tractor.h"
#include "game/tractor/TractorConfigurator.h"

namespace Tractor {

namespace {
// Levels from a damaged save may not fit an int; such a level counts as the highest one.
int LevelAsInt(std::uint32_t level) {
    // The comparison is made in unsigned arithmetic before the cast: 3000000000 becomes INT_MAX
    // instead of a negative number, which UpgradeNumber would refuse as below zero.
    return static_cast<int>(std::min<std::uint32_t>(level, INT_MAX));
}

// The parameters are taken by value so that the coroutine keeps its own copies across the wait;
// the shared pointer keeps the spawner alive even if the handler is gone by then.
Norix::Routine UpgradeEffectRoutine(std::shared_ptr<LevelObjectsSpawner> spawner,
                                    Norix::Ref<Tractor> tractor) {
    Norix::SceneObject* made = spawner->SpawnUpgradeEffect();
    if (!made || !tractor)
        co_return;
    made->GetTransform().SetPosition(tractor->CacheTransform().Position());
    // Held as a reference rather than a raw pointer, because the effect may be destroyed during
    // the wait.
    const Norix::Ref<Norix::SceneObject> effect(made);
    const Norix::ParticleSystem* particles = made->GetComponent<Norix::ParticleSystem>();
    // An effect without a particle system has no duration to read, so it waits 0 seconds and goes
    // straight back.
    co_await Norix::WaitSeconds{particles ? particles->main.duration : 0.0f};
    spawner->TryDespawnUpgradeEffect(effect.Get());
}
}  // namespace

TractorUpgradeHandler::TractorUpgradeHandler(Tractor& owner, std::shared_ptr<StateMachine> hub,
                                             std::shared_ptr<LevelObjectsSpawner> spawner)
    : objectsSpawner(std::move(spawner)) {
    BaseSetUp(owner, std::move(hub));
}

// BaseSetUp has to come first: InitLevels applies only the differences from the level-0 state set
// there, and it needs the tractor and vehiclesUpgrader to be in place.
TractorUpgradeHandler::TractorUpgradeHandler(Tractor& owner, const GameUpgradesModel& gameUpgradesModel,
                                             std::shared_ptr<StateMachine> hub,
                                             std::shared_ptr<LevelObjectsSpawner> spawner)
    : objectsSpawner(std::move(spawner)) {
    BaseSetUp(owner, std::move(hub));
    InitLevels(gameUpgradesModel);
}

// The model is shared and can outlive this handler, so a listener left behind would call into a
// destroyed object.
TractorUpgradeHandler::~TractorUpgradeHandler() {
    if (upgradeModel)
        EndListenUpgradeModel(*upgradeModel);
}

void TractorUpgradeHandler::BaseSetUp(Tractor& owner, std::shared_ptr<StateMachine> hub) {
    // The record of a fresh model, with every level 0 and every amount 1, gives
    // GetGameUpgradesModel something to return when no model is found and nothing has been applied
    // yet.
    lastApplied = UpgradeModel().GetForGame();
    if (General::MC::Instance().GetSingleComponent(this, upgradeModel)) {
        upgradeModel->UpgradedCallback.Add(this, &TractorUpgradeHandler::HandleUpgradedCallback);
        // Connected only in this branch, because the lambda dereferences upgradeModel, which is
        // null when the registry has none.
        tractorDestroyed = owner.DestroyedCallback.Connect([this] { EndListenUpgradeModel(*upgradeModel); });
    } else {
        Norix::Log::Warning("Object of type " + Norix::TypeName<UpgradeModel>() +
                            " was not found in the Mediator.");
    }
    // The members below have to be set before the three level-0 calls: without the tractor those
    // calls return early, and UpgradeVehicles dereferences vehiclesUpgrader.
    tractor = &owner;
    stateMachine = std::move(hub);
    upgradesLevelData = UpgradesLevelData(0, 0, 0, 0, 0, 0);
    vehiclesUpgrader = std::make_unique<VehiclesUpgrader>(owner.stateMachine);
    UpgradeCrusherDisksNumber(0);
    UpgradeToothNumber(0);
    UpgradeVehicles(0);
}

// The model is filled first so that later purchases build on the saved levels. Filling it raises
// no callback, so UpgradeAll is called directly, and loading a save plays neither the effect nor
// the sound.
void TractorUpgradeHandler::InitLevels(const GameUpgradesModel& model) {
    if (upgradeModel)
        upgradeModel->SetFromGame(model);
    UpgradeAll(model);
}

// Runs after each SetFromUI on the model. It fetches the whole record, and UpgradeAll finds what
// changed: a purchase that takes the disks from level 1 to 2 rebuilds disks and teeth but leaves
// the vehicle body alone.
void TractorUpgradeHandler::HandleUpgradedCallback() {
    if (!upgradeModel)
        return;
    UpgradeAll(upgradeModel->GetForGame());
    ShowUpgradeEffect();
    if (Tractor* owner = tractor.Get())
        GameAudio::Of(owner->GetSceneObject().GetEngine()).Play(&GameSounds::upgrade);
}

GameUpgradesModel TractorUpgradeHandler::GetGameUpgradesModel() const {
    return upgradeModel ? upgradeModel->GetForGame() : lastApplied;
}

// The steps run from carrier to carried: disks before the teeth that stand on them, and the tooth
// count before the size, which is measured on teeth that exist. Only levels are compared, so an
// amount that changes under an unchanged level does not trigger a rebuild.
void TractorUpgradeHandler::UpgradeAll(const GameUpgradesModel& data) {
    const UpgradesLevelData& levels = data.levels;
    if (levels.vehiclesLevel != upgradesLevelData.vehiclesLevel)
        UpgradeVehicles(levels.vehiclesLevel);
    if (levels.crusherDisksNumberLevel != upgradesLevelData.crusherDisksNumberLevel)
        UpgradeCrusherDisksNumber(levels.crusherDisksNumberLevel);
    if (levels.toothNumberLevel != upgradesLevelData.toothNumberLevel)
        UpgradeToothNumber(levels.toothNumberLevel);
    if (levels.toothSizeLevel != upgradesLevelData.toothSizeLevel)
        UpgradeToothSize(levels.toothSizeLevel, data.toothSizeMultiplier);
    Tractor* owner = LiveTractor();
    TractorConfigurator* tuning = owner ? owner->configurator.get() : nullptr;
    if (tuning && levels.bodyCapacityLevel != upgradesLevelData.bodyCapacityLevel) {
        tuning->SetBodyCapacity(data.bodyCapacity);
        upgradesLevelData.bodyCapacityLevel = levels.bodyCapacityLevel;
        // The hub is told after the tuning holds the new capacity, so whatever reacts to the call
        // finds the two in agreement.
        if (stateMachine)
            stateMachine->HandleBodyCapacityChanged(data.bodyCapacity);
    }
    if (tuning) {
        const std::uint32_t spinLevel = levels.disckRotationSpeedLevel;
        // Level 0 means no upgrade and takes the neutral factor 1. Above that, the factor is
        // derived from the tractor's own rotationSpeedMultiplier and the level, not from an amount
        // in the record.
        const float spin = spinLevel == 0
                               ? 1.0f
                               : GeometricProgression(owner->crusherData.rotationSpeedMultiplier, spinLevel);
        tuning->MultiplyDisksRotationSpeed(spin);
        tuning->MultiplyHitsPerSecond(data.totalHitsMultiplier);
        tuning->MultiplySpeed(data.speedMultiplier);
    }
    // Takes over the whole set of levels, including the spin level, which no step above records.
    upgradesLevelData = levels;
    // Without a model this copy is what GetGameUpgradesModel returns, so it has to follow every
    // applied record.
    lastApplied = data;
}

void TractorUpgradeHandler::UpgradeCrusherDisksNumber(std::uint32_t targetLevel) {
    Tractor* owner = LiveTractor();
    if (!owner)
        return;
    upgradesLevelData.crusherDisksNumberLevel = targetLevel;
    crusherUpgrader.UpgradeDisksNumber(owner->crusherData, LevelAsInt(targetLevel));
    // New disks come without teeth, so the tooth level already in force is applied again; leaving
    // this out would give a bare crusher after each disk upgrade.
    UpgradeToothNumber(upgradesLevelData.toothNumberLevel);
}

void TractorUpgradeHandler::UpgradeToothNumber(std::uint32_t targetLevel) {
    Tractor* owner = LiveTractor();
    if (!owner)
        return;
    upgradesLevelData.toothNumberLevel = targetLevel;
    const CrusherData& crusher = owner->crusherData;
    // All three capsules are visited whatever the disk level; one whose container holds no disks
    // gets no teeth, and one without a container is skipped.
    for (const CrusherCapsuleData* capsule : {&crusher.main, &crusher.right, &crusher.left}) {
        if (DisksContainer* container = capsule->disksContainer.Get())
            toothUpgrader.UpgradeNumber(owner->toothUpgradePreferences, LevelAsInt(targetLevel), *container);
    }
}

void TractorUpgradeHandler::UpgradeToothSize(std::uint32_t targetLevel, float toothSizeMultiplier) {
    Tractor* owner = LiveTractor();
    if (!owner)
        return;
    // The level is kept only for the comparison in UpgradeAll; the height itself comes from
    // toothSizeMultiplier.
    upgradesLevelData.toothSizeLevel = targetLevel;
    const CrusherData& crusher = owner->crusherData;
    for (const CrusherCapsuleData* capsule : {&crusher.main, &crusher.left, &crusher.right}) {
        if (DisksContainer* container = capsule->disksContainer.Get())
            toothUpgrader.UpgradeSize(owner->toothUpgradePreferences, toothSizeMultiplier, *container);
    }
}

void TractorUpgradeHandler::UpgradeVehicles(std::uint32_t targetLevel) {
    Tractor* owner = LiveTractor();
    if (!owner)
        return;
    upgradesLevelData.vehiclesLevel = targetLevel;
    vehiclesUpgrader->Upgrade(owner->vehiclesUpgradeData, LevelAsInt(targetLevel), *owner);
}

// Remove needs the same object and method pair that BaseSetUp passed to Add.
void TractorUpgradeHandler::EndListenUpgradeModel(UpgradeModel& target) {
    target.UpgradedCallback.Remove(this, &TractorUpgradeHandler::HandleUpgradedCallback);
}

void TractorUpgradeHandler::ShowUpgradeEffect() {
    Tractor* owner = LiveTractor();
    if (!owner || General::ObjectExtension::LogIfNull(objectsSpawner))
        return;
    // The tractor goes in as a reference, so the routine can check that it still exists before
    // placing the effect.
    owner->StartRoutine(UpgradeEffectRoutine(objectsSpawner, Norix::Ref<Tractor>(owner)));
}

// Callers have to test the result and return on null, which leaves the recorded level unchanged in
// the single upgrade methods.
Tractor* TractorUpgradeHandler::LiveTractor() const {
    return General::NorixObjectExtension::LogIfNull(tractor) ? nullptr : tractor.Get();
}

}  // namespace Tractor
