// The purchase step of the repair screen: takes the price from the level's coins through the event hub, then
// lets the caller raise the upgrade.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "game/state/StateMachine.h"

namespace Tractor::UI::Repair {

class UpgradeHandler {
public:
    explicit UpgradeHandler(std::shared_ptr<StateMachine> stateMachine);

    // Removes `price` coins (the hub raises the new total and the amount spent), then calls
    // `onCompleteUpgrade` when given. The caller has checked that the coins suffice.
    void TryPurchaseUpgrade(std::int32_t price, const std::function<void()>& onCompleteUpgrade);

private:
    std::shared_ptr<StateMachine> stateMachine;
};

}  // namespace Tractor::UI::Repair
