// The tutorial's scenario tests: a headless engine on a manual clock with a portrait screen of the UI's
// reference size (1080 x 1920, so UI units are pixels), the level's hub in an empty registry, the game's own
// tutorial data (templates and configs), and a part whose goal the test meets by hand.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/AssetDatabase.h"
#include "game/state/StateMachine.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialData.h"
#include "game/tutorial/TutorialIndicator.h"
#include "game/tutorial/TutorialPartBase.h"
#include "tests/support/EngineFixture.h"

namespace TutorialTest {

// A part that writes what is done to it into a shared journal ("run 2", "indicator 2") and meets its goal
// when the test calls Finish (or at once inside Run, when told so).
class ScriptedPart final : public Tractor::Tutorial::TutorialPartBase {
public:
    std::vector<std::string>* journal = nullptr;
    int number = 0;
    bool completeInRun = false;

    void Run() override;
    void InitIndicator(Tractor::Tutorial::TutorialIndicator* given) override;
    void Finish() { Complete(); }

protected:
    void Complete() override { TutorialPartCompleteInvoke(); }
};

class TutorialFixture : public NorixTest::EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    Norix::AssetDatabase& Assets() { return GetEngine().GetSubsystem<Norix::AssetDatabase>(); }

    // A controller on its own object with `parts` scripted parts as children, numbered from 0. Its Start runs
    // in the next frame.
    Tractor::Tutorial::TutorialController& MakeController(int parts, bool isLastTutorial = false);
    // The scripted part numbered `number` of the last controller made.
    ScriptedPart& Part(int number) { return *parts.at(static_cast<std::size_t>(number)); }
    // Ends the run as a closed game would (the controller's object goes, nothing else happens) and makes a
    // new controller like the last one, as the next launch would find it.
    Tractor::Tutorial::TutorialController& Relaunch();

    // A UI root canvas (1080 x 1920 reference).
    Norix::Transform& MakeCanvas();
    // A canvas, a camera at the origin looking along +z, the player at the origin and the level's indicator
    // (the game's indicator template, hidden within `maxDistance`), into the members below.
    void MakeStage(float maxDistance);

    // The record as the game stores it, and whether a file is there at all.
    static void WriteRecord(const TutorialData& record);
    static bool ReadRecord(TutorialData& record);
    std::string RecordFileText() const;
    bool RecordFileExists() const;

    std::vector<std::string> journal;
    std::vector<ScriptedPart*> parts;
    std::shared_ptr<Tractor::StateMachine> hub;
    Norix::Transform* canvas = nullptr;
    Norix::Transform* camera = nullptr;
    Norix::Transform* player = nullptr;
    Tractor::Tutorial::TutorialIndicator* indicator = nullptr;

private:
    int lastPartCount = 0;
    bool lastIsLastTutorial = false;
    Norix::SceneObject* controllerObject = nullptr;
};

}  // namespace TutorialTest
