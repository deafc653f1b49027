// The start scene's entry point into the level loop.
#include "game/flow/GameController.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "framework/registry/MC.h"
#include "game/flow/LevelsController.h"
#include "game/state/GameAudio.h"
#include "game/state/ProjectData.h"
#include "game/world/SaveLoadController.h"

namespace Tractor {

// Keeps one GameController for the run and uses it to enter the level loop. Awake relies on the
// Instance lookup to drop duplicates and carry the first one across scene loads; Start then begins
// the music and hands a level number to the registered LevelsController.
Norix::Ref<GameController> GameController::instance;

GameController* GameController::Instance() {
    if (!instance) {
        if (Norix::Engine* engine = Norix::Engine::CurrentOrNull())
            instance = engine->FindFirstComponent<GameController>();
    }
    return instance.Get();
}

void GameController::Awake() {
    GameController* existing = Instance();
    // The scene search in Instance may return this very object, hence the comparison. A duplicate
    // leaves here, before its own upgrade model could be registered.
    if (existing && existing != this) {
        Norix::Destroy(&GetSceneObject());
        return;
    }
    instance = this;
    General::MC::Instance().Add(upgradeModel, General::SetMode::Force);
    GetSceneObject().GetEngine().DontDestroyOnLoad(GetSceneObject());
}

void GameController::Start() {
    GameAudio::Of(GetSceneObject().GetEngine()).StartMusic();
    StartLevel();
}

void GameController::StartLevel() {
    Norix::Ref<LevelsController> levelsController;
    if (!General::MC::Instance().GetSingleComponent(this, levelsController))
        return;
    ProjectData projectData;
    const bool saved = SaveLoadController().TryGet(projectData);
    levelsController->Init(saved ? projectData.currentLevelIndex : 1);
}

}  // namespace Tractor
