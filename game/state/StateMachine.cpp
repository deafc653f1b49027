// Store, then raise: listeners always read the hub's new state.
#include "game/state/StateMachine.h"

#include <algorithm>
#include <limits>

namespace Tractor {

// Passes the level's changes on to whoever listens, keeping the latest game state, coin total and
// body capacity for later reading. Progress, trunk count and level-change notices are forwarded
// without being stored. Both coin operations go through SetCoins, then raise the total before the
// amount.
void StateMachine::ChangeGameState(GameState gameState) {
    currentGameState = gameState;
    GameStateChangedCallback.Invoke(gameState);
}

void StateMachine::MoveToNextLevel() {
    MoveToNextLevelCallback.Invoke();
}

void StateMachine::AddCoinsNumber(int addedNumber) {
    // Widened before the addition, as a 32-bit sum could overflow, which is undefined for signed
    // integers. At 2147483647 coins, adding 5 leaves the total unchanged.
    SetCoins(static_cast<std::int64_t>(currentCoinsAmount) + addedNumber);
    CoinsNumberChangedCallback.Invoke(currentCoinsAmount);
    // Listeners get the amount requested, even where the limit kept the total from changing by
    // that much.
    CoinsEarnCallback.Invoke(addedNumber);
}

void StateMachine::RemoveCoinsNumber(int removeNumber) {
    SetCoins(static_cast<std::int64_t>(currentCoinsAmount) - removeNumber);
    CoinsNumberChangedCallback.Invoke(currentCoinsAmount);
    CoinsSpentCallback.Invoke(removeNumber);
}

void StateMachine::HandleBodyCapacityChanged(int target) {
    lastBodyCapacity = target;
    BodyCapacityChangedCallback.Invoke(target);
}

void StateMachine::ChangeLevelProgress(float value) {
    LevelProgressChangedCallback.Invoke(value);
}

void StateMachine::ChangeContainedResourceNumber(int number) {
    ContainedResourceNumberChangedCallback.Invoke(number);
}

void StateMachine::NewLevelUnlockedInvoke() {
    NewLevelUnlockedCallback.Invoke();
}

// A total beyond the 32-bit range stays at its limit rather than wrapping round to the other sign.
void StateMachine::SetCoins(std::int64_t total) {
    constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
    currentCoinsAmount = static_cast<std::int32_t>(std::clamp(total, lowest, highest));
}

}  // namespace Tractor
