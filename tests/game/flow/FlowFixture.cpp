// Type registration, registry reset and the scripted loop steps shared by the
// flow's scenario tests.
#include "tests/game/flow/FlowFixture.h"

#include "engine/core/FileSystem.h"
#include "engine/core/PersistentData.h"
#include "engine/scene/AssetDatabase.h"
#include "framework/registry/MC.h"
#include "framework/saveload/SLComponent.h"
#include "game/flow/GameTypes.h"
#include "game/world/SaveLoadController.h"

namespace FlowTest {

void FlowFixture::SetUp() {
    EngineFixture::SetUp();
    Tractor::RegisterGameTypes();
    // The registry is shared by the whole process, so systems left by an earlier test could
    // otherwise be found by Hub() in this one.
    General::MC::ResetInstance();
    Scenes().SetParsing(Norix::SceneParsing::SpreadOverFrames);
}

void FlowFixture::TearDown() {
    // The path is put back here as well, so a test that blocked the folder and ended early does
    // not pass the block on.
    UnblockDataFolder();
    EngineFixture::TearDown();
    General::MC::ResetInstance();
}

void FlowFixture::BootGame() {
    ASSERT_TRUE(Scenes().LoadScene(0));
}

// The condition is tested before each step and once more after the last. With maxFrames 3 that is
// at most three steps and four tests, and no step at all when it already holds.
bool FlowFixture::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (done())
            return true;
        GetEngine().Step(kFrame);
    }
    return done();
}

Tractor::Level& FlowFixture::RunLevel() {
    // The Run stage alone is not enough: it is reached when the scene is activated, some frames
    // before the Level has built its systems.
    const bool running = StepUntil([this] {
        const Tractor::LevelsController* levels = Levels();
        return levels && levels->LevelStage() == Tractor::LevelStage::Run && levels->CurrentLevel() &&
               levels->CurrentLevel()->IsBuilt();
    });
    EXPECT_TRUE(running) << "no level scene came to run";
    // The expectation above does not stop the test, and a reference cannot be null, so a missing
    // level ends the test with an exception.
    Tractor::Level* level = Levels() ? Levels()->CurrentLevel() : nullptr;
    if (!level)
        throw std::runtime_error("no running level");
    return *level;
}

Tractor::LevelsController* FlowFixture::Levels() {
    return GetEngine().FindFirstComponent<Tractor::LevelsController>();
}

std::shared_ptr<Tractor::StateMachine> FlowFixture::Hub() {
    std::shared_ptr<Tractor::StateMachine> hub;
    General::MC::Instance().GetSingleComponent(this, hub);
    return hub;
}

void FlowFixture::BeginCompletion() {
    Levels()->CurrentLevel()->LevelPreCompleteCallback.Invoke();
}

void FlowFixture::EndCompletion() {
    Levels()->CurrentLevel()->LevelCompleteCallback.Invoke();
}

Tractor::Level& FlowFixture::CompleteLevelAndRunNext() {
    // The reference is taken before the completion, while the current level is still the old one,
    // and turns null once that level is destroyed. Waiting for this keeps RunLevel from accepting
    // the finished level as the next.
    const Norix::Ref<Tractor::Level> finished(Levels()->CurrentLevel());
    BeginCompletion();
    EndCompletion();
    PressNextLevel();
    EXPECT_TRUE(StepUntil([&finished] { return !finished; })) << "the finished level was not replaced";
    return RunLevel();
}

void FlowFixture::BlockDataFolder() {
    const std::string blocker = (DataDir() / "blocker").string();
    // The blocker is a plain file, so no folder can be made below it and writes there fail.
    Norix::FileSystem::WriteText(blocker, "");
    Norix::PersistentData::SetPath(blocker + "/data");
}

void FlowFixture::UnblockDataFolder() {
    Norix::PersistentData::SetPath("");
}

void FlowFixture::WriteRecord(const Tractor::ProjectData& record) {
    // The save works on a copy, so the caller's record stays as it was whatever the save does to
    // it.
    Tractor::ProjectData copy = record;
    ASSERT_TRUE(General::SLComponent::Instance().TrySave(copy));
}

Tractor::ProjectData FlowFixture::ReadRecord() {
    Tractor::ProjectData record;
    EXPECT_TRUE(Tractor::SaveLoadController().TryGet(record)) << "no progress record";
    return record;
}

void FlowDataFixture::SetUp() {
    FlowFixture::SetUp();
    // The root is changed before any test boots, so scene 0 and the levels after it come from the
    // small fixtures.
    GetEngine().GetSubsystem<Norix::AssetDatabase>().SetDataRoot(TRACTOR_FLOW_FIXTURES);
}

}  // namespace FlowTest
