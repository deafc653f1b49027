// Scene loads go through the engine's SceneManager in single mode: the new level scene replaces the old one,
// the start scene's survivors stay.
#include "game/flow/LevelsController.h"

#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/SceneManager.h"
#include "framework/registry/MC.h"
#include "framework/registry/NorixObjectExtension.h"
#include "game/flow/Level.h"
#include "game/state/CurrentLevelIndexSource.h"

namespace Tractor {

void LevelsController::Awake() {
    GetSceneObject().GetEngine().DontDestroyOnLoad(GetSceneObject());
    if (General::MC::Instance().Add(this, General::SetMode::None) < 0)
        return;
    // The screens sit below this library and read the level number through this service.
    General::MC::Instance().Add(
        std::make_shared<CurrentLevelIndexSource>([self = Norix::Ref<LevelsController>(this)]() {
            return self ? std::optional<int>(self->CurrentLevelIndex()) : std::nullopt;
        }),
        General::SetMode::Force);
}

void LevelsController::Init(int levelIndex) {
    if (levelIndex < 1) {
        Norix::Log::Warning(
            "Level number " + std::to_string(levelIndex) + " is below 1; level 1 is started instead.", this);
        levelIndex = 1;
    }
    currentLevelIndex = levelIndex;
    LoadNewLevel([this] { StartNewLevel(); });
}

void LevelsController::LoadNewLevel(std::function<void()> loadedCallback) {
    try {
        levelStage = ::Tractor::LevelStage::Load;
        activationRequested = false;
        LoadLevelScene(GetLevelIndex());
        levelStage = ::Tractor::LevelStage::WaitStart;
        if (loadedCallback)
            loadedCallback();
    } catch (...) {
        Norix::Log::Exception(std::current_exception(), this);
    }
}

void LevelsController::LoadLevelScene(int sceneIndex) {
    auto& scenes = GetSceneObject().GetEngine().GetSubsystem<Norix::SceneManager>();
    const std::shared_ptr<Norix::AsyncOperation> operation =
        scenes.LoadSceneAsync(sceneIndex, Norix::LoadSceneMode::Single);
    loadSceneOperation = operation;
    operation->allowSceneActivation = false;
    if (operation->Failed()) {
        HandleLoadFailed(*operation);
        return;
    }
    operation->FailedCallback.Add([self = Norix::Ref<LevelsController>(this)](Norix::AsyncOperation& failed) {
        if (self)
            self->HandleLoadFailed(failed);
    });
    if (activationRequested)
        AllowActivation();
}

void LevelsController::StartNewLevel() {
    if (levelStage != ::Tractor::LevelStage::WaitStart)
        return;
    // Activation already asked for: the handler runs once, when the load is done.
    if (!loadSceneOperation || activationRequested)
        return;
    activationRequested = true;
    levelConnections.clear();
    AllowActivation();
}

void LevelsController::AllowActivation() {
    loadSceneOperation->CompletedCallback.Add(
        [self = Norix::Ref<LevelsController>(this)](Norix::AsyncOperation& done) {
            if (self)
                self->HandleSceneActivated(done);
        });
    loadSceneOperation->allowSceneActivation = true;
}

void LevelsController::HandleLoadFailed(Norix::AsyncOperation& operation) {
    // A newer load has taken over; this one no longer matters.
    if (&operation != loadSceneOperation.get())
        return;
    const int failed = operation.BuildIndex();
    failedScenes.insert(failed);
    const int substitute = SceneInPlaceOf(failed);
    const std::string level = "Level " + std::to_string(currentLevelIndex);
    if (substitute == 0) {
        Norix::Log::Error(
            level + " cannot be played: no level scene can be loaded, so the game cannot go on.", this);
    } else {
        Norix::Log::Error(level + " cannot be played in scene " + std::to_string(failed) +
                              ", which did not load; scene " + std::to_string(substitute) +
                              " is played instead.",
                          this);
    }
    LevelLoadFailedCallback.Invoke(currentLevelIndex, operation.Error());
    if (substitute == 0)
        return;
    lastLevelArrayIndex = substitute;
    LoadLevelScene(substitute);
}

int LevelsController::SceneInPlaceOf(int sceneIndex) const {
    for (int step = 1; step <= kLevelScenesNumber; ++step) {
        const int candidate = (sceneIndex - 1 + step) % kLevelScenesNumber + 1;
        if (!failedScenes.count(candidate))
            return candidate;
    }
    return 0;
}

int LevelsController::GetLevelIndex() {
    int sceneIndex = currentLevelIndex;
    if (currentLevelIndex > kLevelScenesNumber) {
        Norix::Random& random = GetSceneObject().GetEngine().GetRandom();
        do {
            sceneIndex = random.Range(2, kLevelScenesNumber + 1);
        } while (sceneIndex == lastLevelArrayIndex);
    }
    lastLevelArrayIndex = sceneIndex;
    return sceneIndex;
}

void LevelsController::HandleSceneActivated(Norix::AsyncOperation& /*operation*/) {
    currentLevel = GetSceneObject().GetEngine().FindFirstComponent<Level>();
    levelStage = ::Tractor::LevelStage::Run;
    StartNewLevelCallback.Invoke(currentLevelIndex);

    std::shared_ptr<StateMachine> found;
    if (General::MC::Instance().GetSingleComponent(this, found)) {
        stateMachine = std::move(found);
    } else {
        Norix::Log::Error("StateMachine for current level in Mediator not found", this);
    }
    if (stateMachine)
        stateMachine->ChangeGameState(GameState::Game);

    if (General::NorixObjectExtension::LogIfNull(currentLevel))
        return;
    levelConnections.push_back(
        currentLevel->LevelPreCompleteCallback.Connect(this, &LevelsController::LevelPreCompleteListener));
    levelConnections.push_back(currentLevel->LevelCompleteCallback.Connect(this, &LevelsController::LevelEnd));
}

void LevelsController::LevelPreCompleteListener() {
    const std::int32_t completed = currentLevelIndex;
    // A tampered record near the top of the range must not overflow the count.
    if (currentLevelIndex < std::numeric_limits<std::int32_t>::max())
        ++currentLevelIndex;
    // The level is won once its completion begins. Its end is saved now, in one write and before anything else
    // is told of it, so the game stopped at any moment from here on starts the next level, never this one again.
    if (Level* level = currentLevel.Get())
        level->ResetLevelSaves();
    CurrentLevelCompleteCallback.Invoke(completed);
    LoadNewLevel();
}

void LevelsController::LevelEnd() {
    // The reset record stands since the completion began; it is written again with the coins as they ended.
    if (Level* level = currentLevel.Get()) {
        level->SaveLevel();
        level->ResetLevelSaves();
    }
    if (!stateMachine)
        return;
    stateMachine->ChangeGameState(GameState::Complete);
    levelConnections.push_back(
        stateMachine->MoveToNextLevelCallback.Connect(this, &LevelsController::StartNewLevel));
}

void LevelsController::OnApplicationPause(bool paused) {
    if (paused)
        SaveCurrentLevel();
}

void LevelsController::OnApplicationQuit() {
    SaveCurrentLevel();
}

void LevelsController::SaveCurrentLevel() {
    if (General::NorixObjectExtension::LogIfNull(currentLevel))
        return;
    currentLevel->SaveLevel();
}

}  // namespace Tractor
