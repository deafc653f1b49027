// Applies the shared upgrade model to the level's tractor: rebuilds the crusher's disks and teeth, switches
// the vehicle body, sets the body capacity and the speed factors of the tractor's tuning, and after each
// purchase shows a short pooled effect at the tractor. The level builds one right after Tractor::Init and
// owns it.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/state/GameUpgradesModel.h"
#include "game/state/StateMachine.h"
#include "game/state/UpgradesLevelData.h"
#include "game/upgrades/CrusherUpgrader.h"
#include "game/upgrades/ToothUpgrader.h"
#include "game/upgrades/UpgradeModel.h"
#include "game/upgrades/VehiclesUpgrader.h"
#include "game/world/LevelObjectsSpawner.h"

namespace Tractor {

class Tractor;

class TractorUpgradeHandler {
public:
    // Listens to the registry's UpgradeModel (warning "Object of type Tractor.UpgradeModel was not found in
    // the Mediator." without one) and gives the tractor the level-0 crusher, teeth and vehicle body. The hub
    // and the spawner are the level's.
    TractorUpgradeHandler(Tractor& tractor, std::shared_ptr<StateMachine> stateMachine,
                          std::shared_ptr<LevelObjectsSpawner> objectsSpawner);
    // As above, then loads the saved record into the model and applies it.
    TractorUpgradeHandler(Tractor& tractor, const GameUpgradesModel& gameUpgradesModel,
                          std::shared_ptr<StateMachine> stateMachine,
                          std::shared_ptr<LevelObjectsSpawner> objectsSpawner);
    // Stops listening to the model (and, through its connection, to the tractor).
    ~TractorUpgradeHandler();
    TractorUpgradeHandler(const TractorUpgradeHandler&) = delete;
    TractorUpgradeHandler& operator=(const TractorUpgradeHandler&) = delete;

    // What the level saves: the model's record; without a model, the last record applied (so a save never
    // loses the player's upgrades).
    GameUpgradesModel GetGameUpgradesModel() const;
    // The levels currently applied to the tractor.
    UpgradesLevelData GetLevelsData() const { return upgradesLevelData; }

    // Applies every level of `data` that differs from the applied one, then always re-applies the disk spin,
    // hit rate and speed factors from their base values.
    void UpgradeAll(const GameUpgradesModel& data);
    void UpgradeCrusherDisksNumber(std::uint32_t targetLevel);
    void UpgradeToothNumber(std::uint32_t targetLevel);
    void UpgradeToothSize(std::uint32_t targetLevel, float toothSizeMultiplier);
    void UpgradeVehicles(std::uint32_t targetLevel);
    // Removes this handler's listener from the model's UpgradedCallback.
    void EndListenUpgradeModel(UpgradeModel& target);

private:
    void BaseSetUp(Tractor& owner, std::shared_ptr<StateMachine> hub);
    void InitLevels(const GameUpgradesModel& model);
    void HandleUpgradedCallback();
    // The effect routine, hosted by the tractor: an effect from the pool at the tractor, back after its
    // particle system's duration.
    void ShowUpgradeEffect();
    // The tractor, or null after the null-check warning.
    Tractor* LiveTractor() const;

    std::shared_ptr<LevelObjectsSpawner> objectsSpawner;
    std::shared_ptr<UpgradeModel> upgradeModel;
    CrusherUpgrader crusherUpgrader;
    ToothUpgrader toothUpgrader;
    std::unique_ptr<VehiclesUpgrader> vehiclesUpgrader;
    UpgradesLevelData upgradesLevelData;
    std::shared_ptr<StateMachine> stateMachine;
    Norix::Ref<Tractor> tractor;
    GameUpgradesModel lastApplied;
    Norix::Connection tractorDestroyed;
};

}  // namespace Tractor
