// The level's full-screen UI: one current screen chosen by the level's game state (the HUD while playing, the
// completion screen once the level is complete, the loading picture on a change to Initialization), and the
// repair screen laid over the HUD on the repair station's request, with the game state Repair while it is
// open. Screens are made from the templates of the screens configuration and destroyed when replaced. Each
// level scene carries one; it binds to the hub its start-up search finds and never looks for another.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "framework/registry/ISingleComponent.h"
#include "game/state/GameState.h"
#include "game/state/ScreenBase.h"
#include "game/state/StateMachine.h"
#include "game/ui/ScreenFader.h"
#include "game/ui/ScreensConfig.h"
#include "game/ui/repair/RepairScreen.h"

namespace Tractor::UI {

class ScreensController final : public Norix::Component, public General::ISingleComponent {
public:
    // Seconds the start-up search waits for the level's hub.
    static constexpr float kStateMachineSearchTime = 5.0f;

    // Raised each time the repair screen has been closed, after it is destroyed and before the game state
    // returns to Game. "Callbak" is the name the repair station and the tutorial listen to: keep it.
    Norix::Event<> CloseRepairCallbak;

    // The UI node every screen is created under (the safe area of the screens' canvas).
    Norix::Ref<Norix::Transform> parent;
    Norix::Ref<ScreensConfig> config;
    // Optional: the point in the world the coins of a sale fly from (the shop's counter).
    Norix::Ref<Norix::Transform> coinsSource;
    // Optional: the veil that lifts as the level starts and falls before the next level is asked for.
    Norix::Ref<ScreenFader> fader;

    // Opens the repair screen over the HUD and sets the game state to Repair. Refused (with a message) while
    // one is open, before the hub has been found, or without a repair screen template.
    void ShowRepairScreen();
    // Destroys the open repair screen, raises CloseRepairCallbak and sets the game state back to Game; its
    // close button calls this. Nothing happens when no repair screen is open.
    void CloseRepairScreen();

    // The current full screen, or null.
    ScreenBase* CurrentScreen() const { return currentScreen.Get(); }
    // The open repair screen, or null.
    RepairScreen* OpenRepairScreen() const { return cacheScreen.Get(); }
    // The last game state the controller has acted on (never Repair).
    GameState CurrentGameState() const { return currentGameState; }

    // Fields in order: "parent", "config", "coinsSource", "fader".
    void VisitFields(Norix::FieldVisitor& visitor) override;
    // Registers this controller (a second live one is refused by the registry).
    void Awake() override;
    // Starts the search for the level's hub; the HUD shows as soon as it is found.
    void Start() override;
    // Stops following the hub's game state.
    void OnDisable() override;

private:
    void StartLevel(std::shared_ptr<StateMachine> hub);
    void GameStateHandling(GameState state);
    void ShowLoadingScreen();
    void ShowGameScreen();
    void ShowCompleteScreen();
    // The completion screen's button: the veil falls, then the hub is asked for the next level.
    void AskForNextLevel();
    // A new screen from the first template in the configuration that carries a T, under `parent`; null after
    // an error naming what is missing.
    template <class T>
    T* ShowScreen();
    void TryDestroyCurrentScreen();
    // The level sequencing's current level number, or nothing (`logMissing`: with an error).
    std::optional<int> CurrentLevelIndex(bool logMissing) const;

    Norix::Ref<ScreenBase> currentScreen;
    Norix::Ref<RepairScreen> cacheScreen;
    std::shared_ptr<StateMachine> stateMachine;
    GameState currentGameState = GameState::Initialization;
    Norix::Connection gameStateChanged;
    Norix::Connection nextLevelClicked;
    Norix::Connection repairClosed;
};

}  // namespace Tractor::UI
