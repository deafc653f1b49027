// The level's event hub: what each operation stores, which events it raises in which order, and what
// listeners read while they are called.
#include <gmock/gmock.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "game/state/StateMachine.h"

using ::testing::ElementsAre;
using Tractor::GameState;
using Tractor::StateMachine;

namespace {

// Turns what a StateMachine raises into lines of text that can be compared as a list. A
// HubRecorder subscribes to the hub's events and, at each raise, notes the event with the state
// the hub reports at that moment, using Name for the game state. The parameterised test prepares a
// hub, attaches the recorder, runs one operation and compares the lines, so a value stored after
// its event was raised would show up as a stale number. Separate tests cover a new hub, a hub
// without listeners and listeners that change during a raise.
std::string Name(GameState state) {
    switch (state) {
        case GameState::Initialization:
            return "Initialization";
        case GameState::Game:
            return "Game";
        case GameState::Repair:
            return "Repair";
        case GameState::Complete:
            return "Complete";
    }
    return "?";
}

// Listens to every event of a hub and writes down each raise with the hub's state at that moment.
class HubRecorder {
public:
    // The listeners capture `this` and are not removed again, so the recorder must stay alive and
    // in place for as long as the hub may raise events. The test declares it after the hub and
    // raises nothing once it is gone.
    explicit HubRecorder(StateMachine& hub) : hub(hub) {
        hub.GameStateChangedCallback.Add([this](GameState s) { Note("GameStateChanged(" + Name(s) + ")"); });
        hub.CoinsNumberChangedCallback.Add(
            [this](int n) { Note("CoinsNumberChanged(" + std::to_string(n) + ")"); });
        hub.CoinsEarnCallback.Add([this](int n) { Note("CoinsEarn(" + std::to_string(n) + ")"); });
        hub.CoinsSpentCallback.Add([this](int n) { Note("CoinsSpent(" + std::to_string(n) + ")"); });
        hub.BodyCapacityChangedCallback.Add(
            [this](int n) { Note("BodyCapacityChanged(" + std::to_string(n) + ")"); });
        hub.ContainedResourceNumberChangedCallback.Add(
            [this](int n) { Note("ContainedResourceNumberChanged(" + std::to_string(n) + ")"); });
        // std::to_string writes six decimals, so 0.5 becomes "0.500000" and the first four
        // characters leave "0.50".
        hub.LevelProgressChangedCallback.Add(
            [this](float v) { Note("LevelProgressChanged(" + std::to_string(v).substr(0, 4) + ")"); });
        hub.NewLevelUnlockedCallback.Add([this] { Note("NewLevelUnlocked"); });
        hub.MoveToNextLevelCallback.Add([this] { Note("MoveToNextLevel"); });
    }

    // "event | state=<game state> coins=<total> capacity=<last capacity>" per raise.
    std::vector<std::string> raises;

private:
    // Reads the hub during the raise and not afterwards. This is what lets the expected lines
    // prove that an operation stores its value before it tells its listeners.
    void Note(const std::string& event) {
        raises.push_back(event + " | state=" + Name(hub.CurrentGameState()) +
                         " coins=" + std::to_string(hub.CurrentCoinsAmount()) +
                         " capacity=" + std::to_string(hub.LastBodyCapacity()));
    }
    StateMachine& hub;
};

struct OperationCase {
    const char* name;
    std::function<void(StateMachine&)> prepare;  // done before the recorder listens
    std::function<void(StateMachine&)> operation;
    std::vector<std::string> raises;
};

class StateMachineOperationTest : public ::testing::TestWithParam<OperationCase> {};

TEST_P(StateMachineOperationTest, StoresThenRaisesExactlyItsEventsInOrder) {
    StateMachine hub;
    // A case without preparation passes nullptr, which makes an empty std::function; calling that
    // would throw.
    if (GetParam().prepare)
        GetParam().prepare(hub);
    HubRecorder recorder(hub);
    GetParam().operation(hub);
    // The whole lists are compared, so an extra, missing or reordered event fails the case.
    EXPECT_EQ(recorder.raises, GetParam().raises);
}

const int kMax = std::numeric_limits<int>::max();
const int kMin = std::numeric_limits<int>::min();

// Coin operations raise the new total first and the amount second. The total may go below zero (10
// - 20 = -10) but stops at the limits of int: kMax - 1 plus 5 stays at 2147483647, and removing
// kMax twice goes to -2147483647 and then to kMin instead of wrapping round. The second event
// still carries the amount asked for, 5 or 2147483647, even where the total could not move that
// far.
INSTANTIATE_TEST_SUITE_P(
    Operations, StateMachineOperationTest,
    ::testing::Values(
        OperationCase{"AddCoins",
                      [](StateMachine& h) { h.AddCoinsNumber(10); },
                      [](StateMachine& h) { h.AddCoinsNumber(5); },
                      {"CoinsNumberChanged(15) | state=Initialization coins=15 capacity=0",
                       "CoinsEarn(5) | state=Initialization coins=15 capacity=0"}},
        OperationCase{"RemoveMoreCoinsThanThereAre",
                      [](StateMachine& h) { h.AddCoinsNumber(10); },
                      [](StateMachine& h) { h.RemoveCoinsNumber(20); },
                      {"CoinsNumberChanged(-10) | state=Initialization coins=-10 capacity=0",
                       "CoinsSpent(20) | state=Initialization coins=-10 capacity=0"}},
        OperationCase{"AddCoinsBeyondTheRangeStaysAtTheTop",
                      [](StateMachine& h) { h.AddCoinsNumber(kMax - 1); },
                      [](StateMachine& h) { h.AddCoinsNumber(5); },
                      {"CoinsNumberChanged(2147483647) | state=Initialization coins=2147483647 capacity=0",
                       "CoinsEarn(5) | state=Initialization coins=2147483647 capacity=0"}},
        OperationCase{
            "RemoveCoinsBeyondTheRangeStaysAtTheBottom",
            [](StateMachine& h) { h.RemoveCoinsNumber(kMax); },
            [](StateMachine& h) { h.RemoveCoinsNumber(kMax); },
            {"CoinsNumberChanged(" + std::to_string(kMin) +
                 ") | state=Initialization coins=" + std::to_string(kMin) + " capacity=0",
             "CoinsSpent(2147483647) | state=Initialization coins=" + std::to_string(kMin) + " capacity=0"}},
        OperationCase{"ChangeGameStateTwiceAnnouncesBoth",
                      nullptr,
                      [](StateMachine& h) {
                          // The second call sets the state the hub is already in and must still
                          // raise its event: the hub does not filter out repeats.
                          h.ChangeGameState(GameState::Game);
                          h.ChangeGameState(GameState::Game);
                      },
                      {"GameStateChanged(Game) | state=Game coins=0 capacity=0",
                       "GameStateChanged(Game) | state=Game coins=0 capacity=0"}},
        OperationCase{"BodyCapacity",
                      nullptr,
                      [](StateMachine& h) { h.HandleBodyCapacityChanged(12); },
                      {"BodyCapacityChanged(12) | state=Initialization coins=0 capacity=12"}},
        OperationCase{"ContainedResources",
                      nullptr,
                      [](StateMachine& h) { h.ChangeContainedResourceNumber(3); },
                      {"ContainedResourceNumberChanged(3) | state=Initialization coins=0 capacity=0"}},
        OperationCase{"LevelProgress",
                      nullptr,
                      [](StateMachine& h) { h.ChangeLevelProgress(0.5f); },
                      {"LevelProgressChanged(0.50) | state=Initialization coins=0 capacity=0"}},
        OperationCase{"NewLevelUnlocked",
                      nullptr,
                      [](StateMachine& h) { h.NewLevelUnlockedInvoke(); },
                      {"NewLevelUnlocked | state=Initialization coins=0 capacity=0"}},
        OperationCase{"MoveToNextLevel",
                      [](StateMachine& h) { h.ChangeGameState(GameState::Complete); },
                      [](StateMachine& h) { h.MoveToNextLevel(); },
                      {"MoveToNextLevel | state=Complete coins=0 capacity=0"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StateMachineTest, ANewHubStartsInInitializationWithNothingStored) {
    const StateMachine hub;
    EXPECT_EQ(hub.CurrentGameState(), GameState::Initialization);
    EXPECT_EQ(hub.CurrentCoinsAmount(), 0);
    EXPECT_EQ(hub.LastBodyCapacity(), 0);
    EXPECT_EQ(hub.LastDestructedObjectPosition(), Norix::Vec3(0, 0, 0));
}

// Raising an event that nobody listens to must be harmless, and the stored values must still
// follow: 30 - 8 leaves 22 coins.
TEST(StateMachineTest, OperationsWithoutListenersOnlyChangeTheStoredState) {
    StateMachine hub;
    hub.ChangeGameState(GameState::Repair);
    hub.AddCoinsNumber(30);
    hub.RemoveCoinsNumber(8);
    hub.HandleBodyCapacityChanged(20);
    hub.ChangeLevelProgress(1.0f);
    hub.ChangeContainedResourceNumber(4);
    hub.NewLevelUnlockedInvoke();
    hub.MoveToNextLevel();
    EXPECT_EQ(hub.CurrentGameState(), GameState::Repair);
    EXPECT_EQ(hub.CurrentCoinsAmount(), 22);
    EXPECT_EQ(hub.LastBodyCapacity(), 20);
}

TEST(StateMachineTest, AListenerThatRemovesItselfDuringARaiseDoesNotDisturbThatRaise) {
    StateMachine hub;
    std::vector<std::string> calls;
    // Declared ahead of the listener because the lambda refers to it, while its real value arrives
    // when Add returns. That is before the first raise, so Remove gets the right token.
    Norix::EventToken first = 0;
    first = hub.CoinsNumberChangedCallback.Add([&](int total) {
        calls.push_back("first " + std::to_string(total));
        hub.CoinsNumberChangedCallback.Remove(first);
        hub.CoinsNumberChangedCallback.Add(
            [&](int later) { calls.push_back("added " + std::to_string(later)); });
    });
    hub.CoinsNumberChangedCallback.Add(
        [&](int total) { calls.push_back("second " + std::to_string(total)); });

    hub.AddCoinsNumber(1);
    hub.AddCoinsNumber(2);

    // The first raise (total 1) reaches both original listeners, although the first one removes
    // itself and adds another on the way; the added one is not called until the next raise. The
    // second raise (total 1 + 2 = 3) finds the first listener gone and calls the added one last,
    // in the order of adding.
    EXPECT_THAT(calls, ElementsAre("first 1", "second 1", "second 3", "added 3"));
}

}  // namespace
