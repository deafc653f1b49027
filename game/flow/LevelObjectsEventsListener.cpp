// The shop's coins reach the hub by its own method, so removal finds the same listener.
#include "game/flow/LevelObjectsEventsListener.h"

#include "engine/core/Object.h"
#include "game/state/StateMachine.h"
#include "game/stations/ShopLogic.h"

namespace Tractor {

void LevelObjectsEventsListener::SubscribeOnShop(ShopLogic* shopLogic, StateMachine* stateMachine) {
    if (!Norix::IsAlive(shopLogic) || !stateMachine)
        return;
    shopLogic->CreateCoinCallback.Add(stateMachine, &StateMachine::AddCoinsNumber);
}

void LevelObjectsEventsListener::UnsubscribeFromShop(ShopLogic* shopLogic, StateMachine* stateMachine) {
    if (!Norix::IsAlive(shopLogic) || !stateMachine)
        return;
    shopLogic->CreateCoinCallback.Remove(stateMachine, &StateMachine::AddCoinsNumber);
}

}  // namespace Tractor
