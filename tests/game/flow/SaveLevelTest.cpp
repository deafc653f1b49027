// Saving a level: every pause while it runs writes its current state, a pause
// during the completion scene keeps the state under this level's own number,
// and after the level's end the reset record stands.
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/FileSystem.h"
#include "engine/core/FileWriter.h"
#include "engine/core/PersistentData.h"
#include "game/stations/CompleteTrigger.h"
#include "game/stations/ShopLogic.h"
#include "game/tractor/Body.h"
#include "game/tractor/Tractor.h"
#include "game/world/DestructedByStepsObject.h"
#include "game/world/Resource.h"
#include "tests/game/flow/FlowFixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace Tractor {
namespace {

class SaveLevelTest : public FlowTest::FlowDataFixture {
protected:
    Level& StartFirstLevel() {
        BootGame();
        return RunLevel();
    }

    // One hit of the miner on tree `index`; each stage of the test trees takes
    // one.
    static void Hit(Level& level, std::size_t index) {
        DestructedByStepsObject& tree = *level.levelObjects.destructableTrees.at(index);
        tree.acceptedHitsOnCurrentStep += 1;
        if (tree.IsLastStage())
            tree.InvokeDestroyRequest();
        tree.InvokeDestructionRequest();
    }

    // Trunks lying in the world (active, not in the body).
    std::vector<Resource*> DroppedTrunks(Level& level) {
        const auto& body = level.levelObjects.tractor->GetContainedResources();
        std::vector<Resource*> dropped;
        for (Resource* trunk : GetEngine().FindComponents<Resource>()) {
            const bool inBody = std::any_of(body.begin(), body.end(),
                                            [trunk](const auto& stored) { return stored == trunk; });
            if (!inBody)
                dropped.push_back(trunk);
        }
        return dropped;
    }

    // The body takes the first trunk lying in the world.
    void Collect(Level& level) {
        const std::vector<Resource*> dropped = DroppedTrunks(level);
        ASSERT_FALSE(dropped.empty());
        level.levelObjects.tractor->GetBody()->PushSaved(*dropped.front());
    }

    // Unlocks the level and starts its completion scene through the trigger.
    CompleteTrigger& BeginCompletionThroughTheTrigger(Level& level) {
        level.GetStateMachine()->ChangeLevelProgress(1.0f);
        CompleteTrigger& trigger = *level.levelObjects.completeTrigger;
        trigger.StartCompleteSceneCallback.Invoke();
        return trigger;
    }

    static void ExpectResetRecordOfLevel(const ProjectData& record, int levelNumber, int coins) {
        EXPECT_EQ(record.currentLevelIndex, levelNumber);
        EXPECT_EQ(record.coinsNumber, coins);
        EXPECT_THAT(record.destructedByStepsObjectSteps, IsEmpty());
        EXPECT_THAT(record.droppedResources, IsEmpty());
        EXPECT_THAT(record.bodyContainedResources, IsEmpty());
        EXPECT_EQ(record.fullDestructedTreesNumber, 0);
    }

    std::size_t SavesLogged() { return Logs().Count(Norix::LogLevel::Log, "SaveLevel completed."); }
    std::string RecordFile() const { return Norix::PersistentData::FilePath("norixconfig.slsy"); }
};

TEST_F(SaveLevelTest, EveryPauseWhileTheLevelRunsSavesItsCurrentState) {
    Level& level = StartFirstLevel();
    ShopLogic& shop = *level.levelObjects.shopLogic;
    Hit(level, 0);
    shop.CreateCoinCallback.Invoke(50);

    GetEngine().ApplicationPause(true);
    ProjectData first = ReadRecord();
    EXPECT_EQ(first.currentLevelIndex, 1);
    EXPECT_EQ(first.coinsNumber, 50);
    EXPECT_THAT(first.destructedByStepsObjectSteps, ElementsAre(1, 0, 0, 0));
    ASSERT_EQ(first.droppedResources.size(), 1u);
    EXPECT_EQ(first.droppedResources[0].cost, 3);
    EXPECT_THAT(first.bodyContainedResources, IsEmpty());

    // Resuming writes nothing.
    Norix::FileWriter::Shared().Flush();
    ASSERT_TRUE(Norix::FileSystem::Remove(RecordFile()));
    GetEngine().ApplicationPause(false);
    Norix::FileWriter::Shared().Flush();
    EXPECT_FALSE(Norix::FileSystem::Exists(RecordFile()));

    // Progress after the first pause is saved by the next one.
    Hit(level, 0);
    Collect(level);
    shop.CreateCoinCallback.Invoke(7);
    GetEngine().ApplicationPause(true);

    ProjectData second = ReadRecord();
    EXPECT_EQ(second.coinsNumber, 57);
    EXPECT_THAT(second.destructedByStepsObjectSteps, ElementsAre(2, 0, 0, 0));
    EXPECT_EQ(second.fullDestructedTreesNumber, 1);
    EXPECT_EQ(second.droppedResources.size(), 2u);
    ASSERT_EQ(second.bodyContainedResources.size(), 1u);
    EXPECT_EQ(SavesLogged(), 2u);
}

TEST_F(SaveLevelTest, QuittingSavesLikeAPause) {
    Level& level = StartFirstLevel();
    Hit(level, 2);

    GetEngine().ApplicationQuit();

    EXPECT_THAT(ReadRecord().destructedByStepsObjectSteps, ElementsAre(0, 0, 1, 0));
}

TEST_F(SaveLevelTest, AfterTheLevelsEndTheResetRecordStandsThroughLaterPauses) {
    Level& level = StartFirstLevel();
    Hit(level, 1);
    Collect(level);
    level.levelObjects.shopLogic->CreateCoinCallback.Invoke(30);
    // The trunk left in the body counts as sold by the completion.
    const int coins = 30 + level.levelObjects.tractor->GetContainedResources()[0]->cost;
    CompleteTrigger& trigger = BeginCompletionThroughTheTrigger(level);
    trigger.LevelCompleteCallback.Invoke();

    EXPECT_TRUE(Logs().Contains(Norix::LogLevel::Log, "Reset saves completed."));
    ExpectResetRecordOfLevel(ReadRecord(), 2, coins);
    EXPECT_EQ(Hub()->CurrentGameState(), GameState::Complete);

    const std::size_t saves = SavesLogged();
    GetEngine().ApplicationPause(true);
    GetEngine().ApplicationPause(false);
    GetEngine().ApplicationQuit();
    ExpectResetRecordOfLevel(ReadRecord(), 2, coins);
    EXPECT_EQ(SavesLogged(), saves);

    // The next level starts from the reset record: the coins carry over, its
    // trees start afresh.
    PressNextLevel();
    Level& next = RunLevel();
    EXPECT_NE(&next, &level);
    EXPECT_EQ(Levels()->CurrentLevelIndex(), 2);
    EXPECT_EQ(next.GetStateMachine()->CurrentCoinsAmount(), coins);
    EXPECT_EQ(next.levelObjects.destructableTrees[1]->currentStep, 0);
}

TEST_F(SaveLevelTest, TheLevelsEndIsSavedInOneWriteWhenItsCompletionBegins) {
    Level& level = StartFirstLevel();
    Hit(level, 3);
    Collect(level);
    level.levelObjects.shopLogic->CreateCoinCallback.Invoke(20);
    const int bodyWorth = level.levelObjects.tractor->GetContainedResources()[0]->cost;
    CompleteTrigger& trigger = BeginCompletionThroughTheTrigger(level);
    ASSERT_EQ(Levels()->CurrentLevelIndex(), 2)
        << "the sequencing counts on when the completion scene starts";

    // Stopped from here on, the game starts the next level with what the completion sells already counted.
    ExpectResetRecordOfLevel(ReadRecord(), 2, 20 + bodyWorth);
    const std::size_t saves = SavesLogged();
    GetEngine().ApplicationPause(true);
    GetEngine().ApplicationQuit();
    EXPECT_EQ(SavesLogged(), saves) << "the level's state is not saved over its end";
    ExpectResetRecordOfLevel(ReadRecord(), 2, 20 + bodyWorth);

    trigger.LevelCompleteCallback.Invoke();
    ExpectResetRecordOfLevel(ReadRecord(), 2, 20 + bodyWorth);
}

TEST_F(SaveLevelTest, AFailedSaveIsReportedAndTheNextPauseTriesAgain) {
    Level& level = StartFirstLevel();
    Hit(level, 0);
    // A folder where the temporary file goes makes the write fail.
    const std::string blocker = Norix::FileSystem::TemporaryPathFor(RecordFile());
    Norix::FileSystem::CreateFolders(blocker + "/blocker");
    GetEngine().ApplicationPause(true);
    Norix::FileWriter::Shared().Flush();
    StepFrames(1);
    EXPECT_THAT(Logs().Messages(Norix::LogLevel::Warning),
                ::testing::Contains(::testing::HasSubstr(blocker)));
    EXPECT_FALSE(Norix::FileSystem::Exists(RecordFile()));

    std::filesystem::remove_all(blocker);
    GetEngine().ApplicationPause(false);
    GetEngine().ApplicationPause(true);
    EXPECT_TRUE(Logs().Contains(Norix::LogLevel::Log, "SaveLevel failed.")) << "the last write failed";
    Norix::FileWriter::Shared().Flush();
    EXPECT_THAT(ReadRecord().destructedByStepsObjectSteps, ElementsAre(1, 0, 0, 0));
    EXPECT_TRUE(Norix::FileSystem::Exists(RecordFile()));
}

TEST_F(SaveLevelTest, APauseBeforeTheLevelIsBuiltSavesNothing) {
    BootGame();
    ASSERT_TRUE(StepUntil([this] { return Levels() && Levels()->CurrentLevel(); }));

    GetEngine().ApplicationPause(true);

    EXPECT_TRUE(Logs().Contains(Norix::LogLevel::Warning, "Object is null."));
    Norix::FileWriter::Shared().Flush();
    EXPECT_FALSE(Norix::FileSystem::Exists(RecordFile()));
}

}  // namespace
}  // namespace Tractor
