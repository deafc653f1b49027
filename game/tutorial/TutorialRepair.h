// The first upgrade: an arrow over the repair station (switched off until this part runs), and on the repair
// screen, narrowed to its first slot, a hand tapping the slot's buy button until enough purchases are made.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Connection.h"
#include "engine/scene/Template.h"
#include "game/state/GameState.h"
#include "game/tutorial/HandHandler.h"
#include "game/tutorial/TutorialArrow.h"
#include "game/tutorial/TutorialArrowConfig.h"
#include "game/tutorial/TutorialPartBase.h"

namespace Tractor {
class RepairLogic;
}
namespace Tractor::UI {
class RepairScreen;
}

namespace Tractor::Tutorial {

class TutorialRepair : public TutorialPartBase {
public:
    // Set in the level data: the station, the purchases that end the part, the arrow's look, the tapping
    // hand's template and its horizontal place on the slot's button point (UI units).
    Norix::Ref<RepairLogic> repairLogic;
    std::int32_t targetUpgradeAmount = 1;
    Norix::Ref<TutorialArrowConfig> arrowConfig;
    Norix::Ref<Norix::Template> handHandlerTemplate;
    float handOffset = 50.0f;

    Norix::Ref<TutorialArrow> tutorialArrow;
    Norix::Ref<UI::RepairScreen> repairScreen;
    std::int32_t localUpgradeAmount = 0;
    Norix::Ref<HandHandler> handHandler;
    std::shared_ptr<StateMachine> stateMachine;

    // Switches the station on, puts the arrow over it and waits for the repair screen.
    void Run() override;
    // The indicator points at the station.
    void InitIndicator(TutorialIndicator* given) override;
    // Switches the station off until this part runs (the controller does it for parts still ahead).
    void DisableRepairLogic();

    void OnDestroy() override;

    // Fields in order: "repairLogic", "targetUpgradeAmount", "arrowConfig", "handHandlerTemplate",
    // "handOffset".
    void VisitFields(Norix::FieldVisitor& visitor) override;

protected:
    void Complete() override;

private:
    void HandleGameStateChanged(GameState state);
    // The repair screen has opened.
    void HandleRepairOpened();
    // The repair screen closed before the goal was met: the station is pointed at again for the next visit.
    void HandleRepairClosed();
    // Whether the first slot offers its purchase now (the coins suffice and a level is left).
    bool FirstSlotOffersPurchase() const;
    // Greys out all but the first slot and shows the tapping hand on its button.
    void NarrowScreen();
    void ShowHand();
    void HandleUpgradeCallback();
    void PointAtStation();

    Norix::Connection stateConnection;
    Norix::Connection upgradeConnection;
    bool isNarrowed = false;
    GameState lastState = GameState::Initialization;
};

}  // namespace Tractor::Tutorial
