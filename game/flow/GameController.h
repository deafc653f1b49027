// The game's entry: made once in the start scene, it creates the run's one UpgradeModel and, before its first
// frame, asks the level sequencing for the saved level (or level 1).
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "game/upgrades/UpgradeModel.h"

namespace Tractor {

class GameController final : public Norix::Component {
public:
    // The live instance: the stored one, or else the first GameController among the loaded scene objects
    // (then stored); null when there is none.
    static GameController* Instance();

    // The run's one upgrade model, registered in the service registry when this component is created.
    const std::shared_ptr<UpgradeModel>& GetUpgradeModel() const { return upgradeModel; }

    // Reads the progress record and starts its level (1 without a readable record) through the registered
    // LevelsController; does nothing when none is registered.
    void StartLevel();

    // A second GameController destroys its own scene object; the first registers the model and survives
    // level loads.
    void Awake() override;
    void Start() override;

private:
    static Norix::Ref<GameController> instance;

    std::shared_ptr<UpgradeModel> upgradeModel = std::make_shared<UpgradeModel>();
};

}  // namespace Tractor
