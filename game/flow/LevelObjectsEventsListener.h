// Connects the level's shop to the level's hub: every coin the shop creates adds to the hub's total.
#pragma once

namespace Tractor {

class ShopLogic;
class StateMachine;

class LevelObjectsEventsListener {
public:
    // Adds the hub's AddCoinsNumber to the shop's CreateCoinCallback. Nothing happens when either is missing
    // (the level reports a missing shop when it checks its references).
    void SubscribeOnShop(ShopLogic* shopLogic, StateMachine* stateMachine);
    // Removes that handler again.
    void UnsubscribeFromShop(ShopLogic* shopLogic, StateMachine* stateMachine);
};

}  // namespace Tractor
