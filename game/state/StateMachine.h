// The event hub and small shared state of one level. Every operation stores first, then raises its events in
// a fixed order; it checks nothing. A plain object: the level creates one and registers it with
// SetMode::Force.
#pragma once

#include <concepts>
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "framework/registry/ISingleComponent.h"
#include "game/state/GameState.h"

namespace Tractor {

class DestructedByStepsObject;

class StateMachine : public General::ISingleComponent {
public:
    Norix::Event<GameState> GameStateChangedCallback;          // the new state
    Norix::Event<int> CoinsNumberChangedCallback;              // the new coin total
    Norix::Event<int> CoinsEarnCallback;                       // the amount added
    Norix::Event<int> CoinsSpentCallback;                      // the amount removed
    Norix::Event<int> BodyCapacityChangedCallback;             // the body's capacity
    Norix::Event<int> ContainedResourceNumberChangedCallback;  // trunks in the body
    Norix::Event<float> LevelProgressChangedCallback;          // felled trees over trees, 0 to 1
    Norix::Event<> NewLevelUnlockedCallback;
    Norix::Event<> MoveToNextLevelCallback;
    Norix::Event<DestructedByStepsObject&> DestructedObjectCallback;  // the object just finished

    GameState CurrentGameState() const { return currentGameState; }
    std::int32_t LastBodyCapacity() const { return lastBodyCapacity; }
    std::int32_t CurrentCoinsAmount() const { return currentCoinsAmount; }
    // World position of the last object passed to HandleDestructedObject.
    const Norix::Vec3& LastDestructedObjectPosition() const { return lastDestructedObjectPosition; }

    void ChangeGameState(GameState gameState);
    void MoveToNextLevel();
    // Adds to the coin total (kept within the 32-bit range), then raises the new total and the amount.
    void AddCoinsNumber(int addedNumber);
    // Takes from the coin total, which may go below zero (callers check affordability), then raises both.
    void RemoveCoinsNumber(int removeNumber);
    void HandleBodyCapacityChanged(int target);
    void ChangeLevelProgress(float value);
    void ChangeContainedResourceNumber(int number);
    void NewLevelUnlockedInvoke();
    // Stores the object's world position before its listeners run. A template only so that the hub needs no
    // link to the world library, where the object's class lives: it is complete where the call is made.
    template <std::same_as<DestructedByStepsObject> Object>
    void HandleDestructedObject(Object& obj) {
        lastDestructedObjectPosition = obj.CacheTransform().Position();
        DestructedObjectCallback.Invoke(obj);
    }

private:
    void SetCoins(std::int64_t total);

    GameState currentGameState = GameState::Initialization;
    std::int32_t lastBodyCapacity = 0;
    std::int32_t currentCoinsAmount = 0;
    Norix::Vec3 lastDestructedObjectPosition{0.0f, 0.0f, 0.0f};
};

}  // namespace Tractor
