// The close path of the repair screen; the shop's rows are built on top of it.
#include "game/ui/repair/RepairScreen.h"

#include "engine/core/FieldVisitor.h"
#include "framework/registry/NorixObjectExtension.h"

namespace Tractor::UI {

void RepairScreen::Init(std::shared_ptr<StateMachine> hub) {
    stateMachine = std::move(hub);
    connections.clear();
    if (General::NorixObjectExtension::LogIfNull(closeButton))
        return;
    connections.push_back(closeButton->onClick.Connect([this] { CloseShopCallback.Invoke(); }));
}

void RepairScreen::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "closeButton", closeButton);
}

}  // namespace Tractor::UI
