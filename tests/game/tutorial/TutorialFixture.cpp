// The tutorial tests' level, built in code.
#include "tests/game/tutorial/TutorialFixture.h"

#include <fstream>
#include <sstream>

#include "engine/core/FileWriter.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/SceneTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiTypes.h"
#include "framework/registry/MC.h"
#include "framework/saveload/SLComponent.h"
#include "game/tutorial/TutorialTypes.h"

namespace TutorialTest {

// Builds the level the tutorial tests run in and records what the controller does to its parts.
// SetUp registers the component types and puts a hub into an empty registry; MakeController then
// adds scripted parts that write into the fixture's journal. Relaunch repeats the last
// MakeController with the same arguments, while the record on disk carries over. The record
// helpers go through the game's own save component, except for the raw text, which is read
// straight from the file.
void ScriptedPart::Run() {
    journal->push_back("run " + std::to_string(number));
    // The journal entry comes first because Complete can start the next part before it returns;
    // the other way round, "run 2" would stand before "run 1".
    if (completeInRun)
        Complete();
}

void ScriptedPart::InitIndicator(Tractor::Tutorial::TutorialIndicator* /*given*/) {
    journal->push_back("indicator " + std::to_string(number));
}

void TutorialFixture::SetUp() {
    // The base comes first, since the lines below already use the engine.
    EngineFixture::SetUp();
    Norix::RegisterSceneTypes();
    Norix::RegisterRenderTypes();
    Norix::RegisterUiTypes();
    Tractor::Tutorial::RegisterTutorialTypes();
    GetEngine().GetSubsystem<Norix::Screen>().SetSize(1080, 1920);
    General::MC::ResetInstance();
    hub = std::make_shared<Tractor::StateMachine>();
    General::MC::Instance().Add(hub, General::SetMode::Force);
}

void TutorialFixture::TearDown() {
    // The registry is emptied while the engine still exists, and no hub is left over for the next
    // test.
    General::MC::ResetInstance();
    EngineFixture::TearDown();
}

Tractor::Tutorial::TutorialController& TutorialFixture::MakeController(int partCount, bool isLastTutorial) {
    lastPartCount = partCount;
    lastIsLastTutorial = isLastTutorial;
    controllerObject = &CreateObject("Tutorial");
    auto* controller = controllerObject->AddComponent<Tractor::Tutorial::TutorialController>();
    controller->isLastTutorial = isLastTutorial;
    // The old pointers belong to the controller made before; after a relaunch their objects are
    // gone.
    parts.clear();
    for (int i = 0; i < partCount; ++i) {
        // Parts are children of the controller's object, so destroying that object takes them
        // along.
        Norix::SceneObject& object =
            CreateObject("Part " + std::to_string(i), &controllerObject->GetTransform());
        auto* part = object.AddComponent<ScriptedPart>();
        part->journal = &journal;
        part->number = i;
        parts.push_back(part);
        controller->tutorials.emplace_back(part);
    }
    return *controller;
}

Tractor::Tutorial::TutorialController& TutorialFixture::Relaunch() {
    // A tutorial that ran to its end has already destroyed its own object, so only a living one is
    // destroyed here.
    if (Norix::IsAlive(controllerObject))
        Norix::Destroy(controllerObject);
    // The frame lets the destruction run its course before the journal is cleared, so the journal
    // holds entries of the new run alone.
    StepFrames(1);
    journal.clear();
    return MakeController(lastPartCount, lastIsLastTutorial);
}

Norix::Transform& TutorialFixture::MakeCanvas() {
    Norix::SceneObject& object = CreateObject("Canvas");
    object.AddComponent<Norix::RectTransform>();
    object.AddComponent<Norix::Canvas>();  // 1080 x 1920 by default
    return object.GetTransform();
}

void TutorialFixture::MakeStage(float maxDistance) {
    canvas = &MakeCanvas();
    Norix::SceneObject& eye = CreateObject("Camera");
    eye.AddComponent<Norix::Camera>();
    camera = &eye.GetTransform();
    player = &CreateObject("Player").GetTransform();
    indicator = CreateObject("Indicator").AddComponent<Tractor::Tutorial::TutorialIndicator>();
    indicator->cameraTransform = camera;
    indicator->playerTransform = player;
    indicator->canvasParent = canvas;
    indicator->indicatorTemplate = Assets().LoadTemplate("templates/tutorial/indicator.json");
    indicator->maxDistance = maxDistance;
}

void TutorialFixture::WriteRecord(const TutorialData& record) {
    TutorialData copy = record;
    // A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_TRUE(General::SLComponent::Instance().TrySave(copy));
}

bool TutorialFixture::ReadRecord(TutorialData& record) {
    return General::SLComponent::Instance().TryLoad(record);
}

std::string TutorialFixture::RecordFileText() const {
    // Saves reach the disk through the background writer.
    Norix::FileWriter::Shared().Flush();
    // A file that isn't there gives an empty text, the same as an empty file; RecordFileExists
    // tells the two apart.
    std::ifstream file(DataDir() / "tdconfig.slsy", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool TutorialFixture::RecordFileExists() const {
    Norix::FileWriter::Shared().Flush();
    return std::filesystem::exists(DataDir() / "tdconfig.slsy");
}

}  // namespace TutorialTest
