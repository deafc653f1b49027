// The loop over levels: maps a level number to a level scene, loads it in the background with its activation
// held, activates it when asked, follows the running level's completion and starts loading the next level
// while the completion scene plays. Lives in the start scene and survives every level load.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/scene/AsyncOperation.h"
#include "framework/registry/ISingleComponent.h"
#include "game/flow/LevelStage.h"
#include "game/state/StateMachine.h"

namespace Tractor {

class Level;

class LevelsController final : public Norix::Component, public General::ISingleComponent {
public:
    // Level scenes are build indices 1 to kLevelScenesNumber; later levels draw from 2 to kLevelScenesNumber.
    static constexpr int kLevelScenesNumber = 15;

    // The number of the level that has just started.
    Norix::Event<int> StartNewLevelCallback;
    // The number of the level that has just been completed.
    Norix::Event<int> CurrentLevelCompleteCallback;
    // The number of a level whose scene could not be loaded, and why (the scene's error). Another level scene
    // is loaded for it when one is left that loads.
    Norix::Event<int, const std::string&> LevelLoadFailedCallback;

    ::Tractor::LevelStage LevelStage() const { return levelStage; }
    // The current level's number, from 1; it keeps counting past the last level scene.
    int CurrentLevelIndex() const { return currentLevelIndex; }
    // The running level's composition root, or null.
    Level* CurrentLevel() const { return currentLevel.Get(); }
    // The pending or last background scene load, or null before the first.
    const std::shared_ptr<Norix::AsyncOperation>& LoadSceneOperation() const { return loadSceneOperation; }

    // Starts level `levelIndex` (a number below 1 starts level 1, with a warning): loads its scene and
    // activates it as soon as it has loaded.
    void Init(int levelIndex);
    // Starts the background load of the current level's scene, held before activation; then calls
    // `loadedCallback` when given. Runs to its end within the call; an exception is logged, never thrown. A
    // scene that fails to load (now or later) is reported with an error and LevelLoadFailedCallback, and the
    // next level scene that has not failed is loaded in its place (in the order of the scene list, from the
    // failed one on); when every level scene has failed, an error says the game cannot go on.
    void LoadNewLevel(std::function<void()> loadedCallback = {});
    // Activates the scene loaded in the background (or the one loaded in its place). Ignored unless a load
    // waits to be started, so repeated requests do nothing.
    void StartNewLevel();

    // Marks the scene object to survive level loads and registers this controller, and beside it a
    // CurrentLevelIndexSource that reads CurrentLevelIndex for the libraries below this one.
    void Awake() override;
    // A pause (not a resume) saves the running level; so does quitting.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // The scene index of the current level, remembered as the last one asked for.
    int GetLevelIndex();
    // Starts the background load of scene `sceneIndex`, held unless the activation has been asked for.
    void LoadLevelScene(int sceneIndex);
    void AllowActivation();
    void HandleLoadFailed(Norix::AsyncOperation& operation);
    // The first level scene after `sceneIndex` (going round the list) that has not failed; 0 when none is
    // left.
    int SceneInPlaceOf(int sceneIndex) const;
    void HandleSceneActivated(Norix::AsyncOperation& operation);
    void SaveCurrentLevel();
    // The level has started its completion scene: count on, save the level's end (the reset record of the next
    // level), report the completion and load the next level's scene.
    void LevelPreCompleteListener();
    // The completion scene has finished: write the reset record again with the final coins and wait for the
    // next level.
    void LevelEnd();

    std::int32_t currentLevelIndex = 1;
    std::int32_t lastLevelArrayIndex = 0;
    std::shared_ptr<Norix::AsyncOperation> loadSceneOperation;
    // StartNewLevel has asked for the pending load's activation.
    bool activationRequested = false;
    // Level scenes that failed to load in this run, by scene index.
    std::set<int> failedScenes;
    ::Tractor::LevelStage levelStage = ::Tractor::LevelStage::Load;
    Norix::Ref<Level> currentLevel;
    std::shared_ptr<StateMachine> stateMachine;
    // To the running level's completion events and its hub's next-level request; dropped when the next
    // level's scene is activated.
    std::vector<Norix::Connection> levelConnections;
};

}  // namespace Tractor
