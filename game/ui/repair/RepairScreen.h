// The upgrade shop's screen, laid over the HUD while the tractor is parked at the repair station. Built by
// the screens controller right after it is created, destroyed when its close button has been pressed.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "game/state/ScreenBase.h"
#include "game/state/StateMachine.h"

namespace Tractor::UI {

class RepairScreen final : public ScreenBase {
public:
    // After every completed purchase.
    Norix::Event<> UpgradeCallback;
    // On every click of the close button.
    Norix::Event<> CloseShopCallback;

    Norix::Ref<Norix::Button> closeButton;

    // Builds the screen for the level's hub; called once, right after the screen is created.
    void Init(std::shared_ptr<StateMachine> stateMachine);

    // Fields in order: "closeButton".
    void VisitFields(Norix::FieldVisitor& visitor) override;

private:
    std::shared_ptr<StateMachine> stateMachine;
    std::vector<Norix::Connection> connections;
};

}  // namespace Tractor::UI
