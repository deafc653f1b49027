// Scenario fixtures of the game flow: a headless engine with every data-driven
// type registered, an empty registry, scenes parsed one file per frame (so
// frame counts are the same on every machine), and scripted steps of the level
// loop.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "game/flow/Level.h"
#include "game/flow/LevelsController.h"
#include "game/state/ProjectData.h"
#include "game/state/StateMachine.h"
#include "tests/support/EngineFixture.h"

namespace FlowTest {

// The game's own data folder (data/).
class FlowFixture : public NorixTest::EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    Norix::SceneManager& Scenes() { return GetEngine().GetSubsystem<Norix::SceneManager>(); }

    // Loads the start scene (build index 0) at once; its GameController starts
    // the first level next frame.
    void BootGame();
    // Steps frames until `done` holds; false when it still does not after
    // `maxFrames` frames.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 3000);
    // Steps until a level scene runs and its Level has built its systems; that
    // Level.
    Tractor::Level& RunLevel();

    // The start scene's LevelsController (null before the boot).
    Tractor::LevelsController* Levels();
    // The hub of the running level, from the registry.
    std::shared_ptr<Tractor::StateMachine> Hub();
    int ActiveSceneIndex() { return GetEngine().ActiveScene().BuildIndex(); }

    // The running level's completion scene begins, as its completion trigger
    // reports it.
    void BeginCompletion();
    // The completion scene ends.
    void EndCompletion();
    // The completion screen's next-level button.
    void PressNextLevel() { Hub()->MoveToNextLevel(); }
    // A whole level: begin, end and the next-level button; then steps until the
    // next level runs.
    Tractor::Level& CompleteLevelAndRunNext();

    // Points the persistent data folder below a plain file, where nothing can be written, until
    // UnblockDataFolder (or the end of the test).
    void BlockDataFolder();
    void UnblockDataFolder();

    // The progress record as a save would leave it.
    void WriteRecord(const Tractor::ProjectData& record);
    // The progress record on disk; fails the test when there is none.
    Tractor::ProjectData ReadRecord();
};

// The small level scenes of tests/game/flow/data: start, "Field" (1) and
// "Meadow" (2), each with a tractor (body capacity 6), a shop, an inactive
// completion trigger, four trees of two one-hit stages (stage 0 drops one trunk
// worth 3, stage 1 two worth 4) and a target progress of 0.75.
class FlowDataFixture : public FlowFixture {
protected:
    void SetUp() override;
};

}  // namespace FlowTest
