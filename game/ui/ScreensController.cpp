// The controller keeps the screens consistent when level data is missing: a screen that cannot be made leaves
// none shown (the current one is already gone), and every such case is logged naming what is missing.
#include "game/ui/ScreensController.h"

#include <span>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "engine/scene/Template.h"
#include "framework/registry/MC.h"
#include "game/state/CurrentLevelIndexSource.h"
#include "game/state/GameAudio.h"
#include "game/ui/CompleteScreen.h"
#include "game/ui/GameScreen.h"
#include "game/ui/LoadingScreen.h"

namespace Tractor::UI {

void ScreensController::Awake() {
    General::MC::Instance().Add(this, General::SetMode::None);
}

void ScreensController::Start() {
    // The game's sound exists from the level's start on, so every button of its screens taps.
    GameAudio::Of(GetSceneObject().GetEngine());
    // The search resumes on the main thread; it never calls back once this controller is destroyed.
    static_cast<void>(General::MC::Instance().GetSingleComponentsAcync<ScreensController, StateMachine>(
        this, [this](std::shared_ptr<StateMachine> hub) { StartLevel(std::move(hub)); },
        kStateMachineSearchTime));
}

void ScreensController::OnDisable() {
    gameStateChanged.Disconnect();
}

void ScreensController::StartLevel(std::shared_ptr<StateMachine> hub) {
    if (!hub)
        return;
    stateMachine = std::move(hub);
    gameStateChanged =
        stateMachine->GameStateChangedCallback.Connect(this, &ScreensController::GameStateHandling);
    // Initialization at first, so the HUD shows as soon as the hub is found, whatever its state.
    if (currentGameState != GameState::Game) {
        ShowGameScreen();
        currentGameState = GameState::Game;
    }
}

void ScreensController::GameStateHandling(GameState state) {
    if (state == currentGameState)
        return;
    switch (state) {
        case GameState::Complete:
            ShowCompleteScreen();
            break;
        case GameState::Game:
            ShowGameScreen();
            break;
        case GameState::Initialization:
            ShowLoadingScreen();
            break;
        case GameState::Repair:
            // The repair screen opens on the station's request, not on the state; the HUD stays as it is.
            return;
    }
    currentGameState = state;
}

void ScreensController::ShowLoadingScreen() {
    TryDestroyCurrentScreen();
    currentScreen = ShowScreen<LoadingScreen>();
}

void ScreensController::ShowGameScreen() {
    TryDestroyCurrentScreen();
    GameScreen* screen = ShowScreen<GameScreen>();
    if (!screen)
        return;
    screen->Init(stateMachine);
    screen->SetCoinsSource(coinsSource);
    if (const std::optional<int> level = CurrentLevelIndex(false))
        screen->ShowLevelNumber(*level);
    currentScreen = screen;
}

void ScreensController::ShowCompleteScreen() {
    const auto* hud = dynamic_cast<const GameScreen*>(currentScreen.Get());
    const int earned = hud ? hud->CoinsEarned() : 0;
    TryDestroyCurrentScreen();
    CompleteScreen* screen = ShowScreen<CompleteScreen>();
    if (!screen)
        return;
    GameAudio::Of(GetSceneObject().GetEngine()).Play(&GameSounds::completion);
    // The sequencing has already counted on to the next level when the completion began.
    const std::optional<int> next = CurrentLevelIndex(true);
    screen->Init(next ? std::optional<int>(*next - 1) : std::nullopt);
    screen->ShowCoinsEarned(earned);
    nextLevelClicked = screen->NextLevelButtonClickedCallback.Connect([this] { AskForNextLevel(); });
    currentScreen = screen;
}

void ScreensController::AskForNextLevel() {
    const std::shared_ptr<StateMachine> hub = stateMachine;
    const auto ask = [hub] {
        if (hub)
            hub->MoveToNextLevel();
    };
    if (fader)
        fader->FadeOut(ask);
    else
        ask();
}

void ScreensController::ShowRepairScreen() {
    if (cacheScreen) {
        Norix::Log::Warning("The repair screen is already open; a second one is not opened.", this);
        return;
    }
    if (!stateMachine) {
        Norix::Log::Error("The repair screen cannot open before the level's StateMachine has been found.",
                          this);
        return;
    }
    RepairScreen* screen = ShowScreen<RepairScreen>();
    if (!screen)
        return;
    screen->Init(stateMachine);
    cacheScreen = screen;
    repairClosed = screen->CloseShopCallback.Connect(this, &ScreensController::CloseRepairScreen);
    // Last, so listeners of the Repair state find the screen built.
    stateMachine->ChangeGameState(GameState::Repair);
}

void ScreensController::CloseRepairScreen() {
    RepairScreen* screen = cacheScreen.Get();
    if (!screen)
        return;
    repairClosed.Disconnect();
    Norix::Destroy(&screen->GetSceneObject());
    cacheScreen.Reset();
    CloseRepairCallbak.Invoke();
    if (stateMachine)
        stateMachine->ChangeGameState(GameState::Game);
}

template <class T>
T* ScreensController::ShowScreen() {
    if (!config) {
        Norix::Log::Error(
            "ScreensController has no ScreensConfig: no " + Norix::TypeName<T>() + " can be shown.", this);
        return nullptr;
    }
    const std::vector<Norix::Ref<Norix::Template>>& screens = config->Screens();
    const Norix::Template* source =
        Norix::FindTemplateCarrying<T>(std::span<const Norix::Ref<Norix::Template>>(screens));
    if (!source) {
        const std::string file = config->Path().empty() ? "" : " \"" + config->Path() + "\"";
        Norix::Log::Error("ScreensConfig" + file + " has no template of " + Norix::TypeName<T>() + ".", this);
        return nullptr;
    }
    if (!parent) {
        Norix::Log::Error("ScreensController has no parent to show " + Norix::TypeName<T>() + " under.",
                          this);
        return nullptr;
    }
    // The copy is named as the template's root (the engine adds no suffix), so it is found by that name.
    Norix::SceneObject* object = Norix::Instantiate(*source, parent.Get());
    if (!object)
        return nullptr;
    return object->GetComponent<T>();
}

void ScreensController::TryDestroyCurrentScreen() {
    nextLevelClicked.Disconnect();
    if (ScreenBase* screen = currentScreen.Get())
        Norix::Destroy(&screen->GetSceneObject());
    currentScreen.Reset();
}

std::optional<int> ScreensController::CurrentLevelIndex(bool logMissing) const {
    std::shared_ptr<CurrentLevelIndexSource> source;
    std::optional<int> index;
    if (General::MC::Instance().GetSingleComponent(this, source))
        index = source->CurrentLevelIndex();
    if (!index && logMissing) {
        Norix::Log::Error("Object of type " + Norix::TypeName<CurrentLevelIndexSource>() +
                              " was not found in the Mediator.",
                          this);
    }
    return index;
}

void ScreensController::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "parent", parent);
    Norix::Field(visitor, "config", config);
    Norix::Field(visitor, "coinsSource", coinsSource);
    Norix::Field(visitor, "fader", fader);
}

}  // namespace Tractor::UI
