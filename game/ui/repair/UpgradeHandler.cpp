// Coins first, then the upgrade: every purchase ends in both.
#include "game/ui/repair/UpgradeHandler.h"

namespace Tractor::UI::Repair {

UpgradeHandler::UpgradeHandler(std::shared_ptr<StateMachine> stateMachine)
    : stateMachine(std::move(stateMachine)) {}

void UpgradeHandler::TryPurchaseUpgrade(std::int32_t price, const std::function<void()>& onCompleteUpgrade) {
    stateMachine->RemoveCoinsNumber(price);
    if (onCompleteUpgrade)
        onCompleteUpgrade();
}

}  // namespace Tractor::UI::Repair
