// Assembling a level: the start three frames after creation, the systems built
// from the saved progress, the starting values announced through the hub in
// their order, the shop wired to the coins, and the completion trigger unlocked
// once at the target progress.
#include <gmock/gmock.h>

#include <cmath>
#include <sstream>

#include "engine/core/Engine.h"
#include "framework/registry/MC.h"
#include "game/state/CameraBase.h"
#include "game/stations/CompleteTrigger.h"
#include "game/stations/ShopLogic.h"
#include "game/tractor/Body.h"
#include "game/tractor/Tractor.h"
#include "game/world/LevelObjectsSpawner.h"
#include "game/world/Resource.h"
#include "tests/game/flow/FlowFixture.h"

using ::testing::ElementsAreArray;

namespace Tractor {
namespace {

// Every hub event, in order, as short texts ("coins 120", "progress 0.25",
// "unlocked").
class HubRecorder {
public:
    // The listeners keep a pointer to this recorder and are not removed, so it must stay in place,
    // neither moved nor destroyed, while the hub can still raise events. Events raised before its
    // construction are not recorded.
    explicit HubRecorder(StateMachine& hub) {
        hub.CoinsNumberChangedCallback.Add([this](int coins) { Note("coins", coins); });
        hub.LevelProgressChangedCallback.Add([this](float progress) {
            // Streams may print NaN differently from one platform to another, so it gets a fixed
            // text.
            if (std::isnan(progress)) {
                events.push_back("progress NaN");
            } else {
                Note("progress", progress);
            }
        });
        hub.BodyCapacityChangedCallback.Add([this](int capacity) { Note("capacity", capacity); });
        hub.ContainedResourceNumberChangedCallback.Add([this](int number) { Note("contained", number); });
        hub.NewLevelUnlockedCallback.Add([this] { events.push_back("unlocked"); });
    }
    std::vector<std::string> events;

private:
    template <class T>
    void Note(const char* what, T value) {
        // Default stream formatting drops trailing zeros, so 0.25f becomes "progress 0.25" and
        // 1.0f becomes "progress 1"; the expected texts depend on this.
        std::ostringstream text;
        text << what << ' ' << value;
        events.push_back(text.str());
    }
};

class LevelTest : public FlowTest::FlowDataFixture {
protected:
    // Boots the game and steps until the first level scene has been activated
    // (its Level just woke).
    Level& ActivateFirstLevel() {
        BootGame();
        // The steps stop as soon as the stage is Run, before the systems are built, so a test can
        // still attach a recorder and hear the starting values. StartFirstLevel goes on past that
        // point, and a recorder attached after it hears later changes only.
        EXPECT_TRUE(StepUntil([this] { return Levels() && Levels()->LevelStage() == LevelStage::Run; }));
        return *Levels()->CurrentLevel();
    }

    // Boots the game and steps until the first level has built its systems.
    Level& StartFirstLevel() {
        BootGame();
        return RunLevel();
    }

    static ProjectData Record() {
        // Fields not set here keep the defaults of ProjectData, so a test changes only what it is
        // about.
        ProjectData record;
        record.currentLevelIndex = 1;
        return record;
    }
};

TEST_F(LevelTest, TheSystemsAreBuiltThreeFramesAfterTheLevelsFirstFrame) {
    Level& level = ActivateFirstLevel();
    Tractor& tractor = *level.levelObjects.tractor;
    ASSERT_NE(level.GetStateMachine(), nullptr) << "the hub is made when the level is created";

    StepFrames(3);  // the first frame starts the routine, two of its three waits pass
    EXPECT_FALSE(level.IsBuilt());
    EXPECT_FALSE(tractor.IsInitialized());

    // The fourth frame passes the last of the three waits, and the whole build happens in it:
    // level and tractor become ready together.
    StepFrames(1);
    EXPECT_TRUE(level.IsBuilt());
    EXPECT_TRUE(tractor.IsInitialized());
    // The spawner is looked up through the registry, which shows that the build also registers its
    // systems there.
    std::shared_ptr<LevelObjectsSpawner> spawner;
    EXPECT_TRUE(General::MC::Instance().GetSingleComponent(this, spawner));
    EXPECT_EQ(level.levelObjects.mainCamera->CurrentFollowTarget(), &tractor.CacheTransform());
}

// One saved progress and what the level should announce from it. When `saved` is false no record
// is written, and the stages, the felled count, the body and the capacity level are not used;
// `coins` is still compared with the hub's amount.
struct StartCase {
    const char* name;
    bool saved;
    int coins;
    std::vector<std::int32_t> stages;  // of the four trees
    int felled;
    std::vector<BodyContainedResourceData> body;
    int capacityLevel;  // 0: no capacity upgrade
    std::vector<std::string> announced;
    bool unlocked;
};

class LevelStartTest : public LevelTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(LevelStartTest, TheStartingValuesAreAnnouncedInOrder) {
    const StartCase& c = GetParam();
    if (c.saved) {
        ProjectData record = Record();
        record.coinsNumber = c.coins;
        record.destructedByStepsObjectSteps = c.stages;
        record.fullDestructedTreesNumber = c.felled;
        record.bodyContainedResources = c.body;
        record.upgradesModel.levels.bodyCapacityLevel = static_cast<std::uint32_t>(c.capacityLevel);
        // The upgraded capacity of 9 differs from the 6 of the fixture's tractor, so an announced
        // 9 can only come from the record. Without an upgrade the record holds 0, and the cases
        // expect the tractor's own 6.
        record.upgradesModel.bodyCapacity = c.capacityLevel > 0 ? 9 : 0;
        WriteRecord(record);
    }
    Level& level = ActivateFirstLevel();
    // The hub exists as soon as the level wakes, while the values are announced during the build.
    // Attaching the recorder between the two is what lets it hear every one of them.
    HubRecorder recorder(*level.GetStateMachine());

    // One frame starts the level's routine and three more pass its waits, so the build falls in
    // the last of these four.
    StepFrames(4);

    ASSERT_TRUE(level.IsBuilt());
    // The whole list is compared, so an extra, missing or misplaced announcement fails the case.
    EXPECT_THAT(recorder.events, ElementsAreArray(c.announced));
    EXPECT_EQ(level.IsComplete(), c.unlocked);
    EXPECT_EQ(level.levelObjects.completeTrigger->GetSceneObject().ActiveSelf(), c.unlocked);
    EXPECT_EQ(level.GetStateMachine()->CurrentCoinsAmount(), c.coins);
}

// Progress is the share of the four trees whose saved stage is 2, the end of their two stages. {2,
// 1, 0, 0} gives 1/4 = 0.25, as a tree at stage 1 does not count; {2, 2, 2, 0} gives 0.75, exactly
// the target, and unlocks. In the last case no tree is at 2, so the progress is 0 and the level
// stays locked, although the saved count of 4 would have given 1. A saved capacity upgrade is
// announced twice, once ahead of the coins and once in the usual place.
INSTANTIATE_TEST_SUITE_P(
    Records, LevelStartTest,
    ::testing::Values(StartCase{"NoRecord",
                                false,
                                0,
                                {},
                                0,
                                {},
                                0,
                                {"coins 0", "progress 0", "capacity 6", "contained 0"},
                                false},
                      StartCase{"SavedCoinsProgressAndBody",
                                true,
                                120,
                                {2, 1, 0, 0},
                                1,
                                {{ResourceType::Trunk1, 3}, {ResourceType::Trunk2, 5}},
                                0,
                                {"coins 120", "progress 0.25", "capacity 6", "contained 2"},
                                false},
                      StartCase{"SavedCapacityUpgrade",
                                true,
                                0,
                                {},
                                0,
                                {},
                                1,
                                {"capacity 9", "coins 0", "progress 0", "capacity 9", "contained 0"},
                                false},
                      StartCase{"SavedProgressAtTheTarget",
                                true,
                                40,
                                {2, 2, 2, 0},
                                3,
                                {},
                                0,
                                // The level hears the progress first and unlocks before later
                                // listeners hear it.
                                {"coins 40", "unlocked", "progress 0.75", "capacity 6", "contained 0"},
                                true},
                      // The felled count follows the saved stages, so a lost count cannot lock the level.
                      StartCase{"EveryStageAtItsEndWithTheCountLost",
                                true,
                                10,
                                {2, 2, 2, 2},
                                0,
                                {},
                                0,
                                {"coins 10", "unlocked", "progress 1", "capacity 6", "contained 0"},
                                true},
                      StartCase{"ACountAboveTheSavedStages",
                                true,
                                10,
                                {0, 1, 0, 0},
                                4,
                                {},
                                0,
                                {"coins 10", "progress 0", "capacity 6", "contained 0"},
                                false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelTest, AFelledCountThatDisagreesWithTheSavedStagesIsReplacedWithAWarningNamingTheField) {
    ProjectData record = Record();
    record.upgradesModel = GameUpgradesModel::Derived({}, UpgradesAmountData(1, 1, 1, 1, 1, 1));
    // Two of the four trees are at their last stage, so the progress must be 2/4 = 0.5; the saved
    // count of 0 would give 0.
    record.destructedByStepsObjectSteps = {2, 0, 0, 2};
    record.fullDestructedTreesNumber = 0;
    WriteRecord(record);
    Level& level = ActivateFirstLevel();
    HubRecorder recorder(*level.GetStateMachine());
    StepFrames(4);

    EXPECT_THAT(recorder.events, ::testing::Contains("progress 0.5"));
    // Only the end of the warning is compared, from the file's name on, so the test does not
    // depend on what stands before it.
    EXPECT_THAT(Logs().Messages(Norix::LogLevel::Warning),
                ::testing::Contains(::testing::EndsWith(
                    "norixconfig.slsy, field fullDestructedTreesNumber: 0 while the saved stages fell 2; 2 is "
                    "used instead.")));
}

TEST_F(LevelTest, ASavedBodyStartsWithNewTrunksOfTheSavedKindsAndCostsInTheSavedOrder) {
    ProjectData record = Record();
    // Two trunks share a kind but not a cost, and the costs 7, 3, 5 are in no sorted order, so
    // trunks swapped, sorted or grouped by kind would be noticed. Three trunks also fit the
    // tractor's capacity of 6.
    record.bodyContainedResources = {
        {ResourceType::Trunk2, 7}, {ResourceType::Trunk1, 3}, {ResourceType::Trunk2, 5}};
    WriteRecord(record);
    Level& level = StartFirstLevel();

    const auto& body = level.levelObjects.tractor->GetContainedResources();
    // The size is asserted first because the loop indexes `expected` by the body's positions.
    ASSERT_EQ(body.size(), 3u);
    const std::vector<std::pair<ResourceType, int>> expected{
        {ResourceType::Trunk2, 7}, {ResourceType::Trunk1, 3}, {ResourceType::Trunk2, 5}};
    for (std::size_t i = 0; i < body.size(); ++i) {
        // An entry may be null, so it is tested before it is used; a failure here ends the test.
        ASSERT_TRUE(body[i]);
        EXPECT_EQ(body[i]->Type(), expected[i].first) << "trunk " << i;
        EXPECT_EQ(body[i]->cost, expected[i].second) << "trunk " << i;
    }
}

TEST_F(LevelTest, AnEmptySavedBodyIsReportedAndTheTractorStartsEmpty) {
    WriteRecord(Record());
    Level& level = StartFirstLevel();

    // An empty body is an ordinary start, so the message is expected at the Log level and not as a
    // warning.
    EXPECT_TRUE(Logs().Contains(Norix::LogLevel::Log, "Resource to send is zero."));
    EXPECT_EQ(level.levelObjects.tractor->ContainedResourcesNumber(), 0);
}

struct UnlockCase {
    const char* name;
    float progress;
    bool unlocks;
};

class LevelUnlockTest : public LevelTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(LevelUnlockTest, TheCompletionTriggerIsUnlockedOnceAtTheTarget) {
    Level& level = StartFirstLevel();
    // The recorder joins after the build, so the starting values are not in its list and the count
    // below covers only the changes made here.
    HubRecorder recorder(*level.GetStateMachine());
    CompleteTrigger& trigger = *level.levelObjects.completeTrigger;

    // The level starts without a record at progress 0, so this value is the first that could
    // unlock it.
    level.GetStateMachine()->ChangeLevelProgress(GetParam().progress);
    EXPECT_EQ(level.IsComplete(), GetParam().unlocks);
    EXPECT_EQ(trigger.GetSceneObject().ActiveSelf(), GetParam().unlocks);

    // Full progress is sent twice. After a value below the target or NaN, the first one unlocks
    // the level and the second must not repeat it; after a value that already unlocked it, neither
    // may. The count is therefore 1 in every case.
    level.GetStateMachine()->ChangeLevelProgress(1.0f);
    level.GetStateMachine()->ChangeLevelProgress(1.0f);
    EXPECT_EQ(std::count(recorder.events.begin(), recorder.events.end(), "unlocked"), 1);
    EXPECT_TRUE(trigger.GetSceneObject().ActiveSelf());
}

// 0.75 has an exact binary form, so "Exactly" tests equality with the target without rounding. NaN
// compares false with any number and so does not reach the target, and it must not keep a later
// 1.0 from unlocking the level.
INSTANTIATE_TEST_SUITE_P(Progress, LevelUnlockTest,
                         ::testing::Values(UnlockCase{"Below", 0.74f, false},
                                           UnlockCase{"Exactly", 0.75f, true},
                                           UnlockCase{"Above", 0.9f, true},
                                           UnlockCase{"NotANumber", std::nanf(""), false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelTest, TheShopsCoinsReachTheHubUntilTheLevelIsDisabled) {
    Level& level = StartFirstLevel();
    ShopLogic& shop = *level.levelObjects.shopLogic;
    StateMachine& hub = *level.GetStateMachine();

    // The coins add up in the hub: 5 and then 3 make 8.
    shop.CreateCoinCallback.Invoke(5);
    shop.CreateCoinCallback.Invoke(3);
    EXPECT_EQ(hub.CurrentCoinsAmount(), 8);

    // Disabling the level must cut the link between shop and hub; if it held, the next 5 coins
    // would bring the amount to 13.
    level.SetEnabled(false);
    shop.CreateCoinCallback.Invoke(5);
    EXPECT_EQ(hub.CurrentCoinsAmount(), 8);
}

TEST_F(LevelTest, TheTractorsTrunkCountIsPassedToTheHub) {
    Level& level = StartFirstLevel();
    HubRecorder recorder(*level.GetStateMachine());
    // The trunk comes from a spawner made just for this call, over the level's own pool, so the
    // tractor gets one like those of the game.
    Resource* trunk =
        LevelObjectsSpawner(&*level.levelObjects.objectPooler).SpawnResource(ResourceType::Trunk1);
    ASSERT_NE(trunk, nullptr);

    // The recorder missed the "contained 0" of the build, so the count of 1 expected below can
    // only come from this push.
    level.levelObjects.tractor->GetBody()->PushSaved(*trunk);

    EXPECT_THAT(recorder.events, ::testing::Contains("contained 1"));
}

TEST_F(LevelTest, ALevelWithoutItsReferencesReportsThemAndStillBuilds) {
    // The level is added in code to an empty scene object, so none of its references is set.
    auto& object = CreateObject("BareLevel");
    Level& level = *object.AddComponent<Level>();
    // The hub is there as soon as the component is added, so the recorder hears the whole build.
    HubRecorder recorder(*level.GetStateMachine());
    // This is one frame more than the four that a level activated from a scene needs in the tests
    // above.
    StepFrames(5);

    EXPECT_TRUE(level.IsBuilt());
    for (const char* warning :
         {"Object of type Tractor.Tractor is real null.",
          "Object of type ObjectPool.ObjectPooler is real null.",
          "Object of type Tractor.ShopLogic is real null.", "Tractor.DestructedByStepsObject[] is empty."}) {
        // The warning's text is added to the failure, since the loop would otherwise not show
        // which of the four is missing.
        EXPECT_TRUE(Logs().Contains(Norix::LogLevel::Warning, warning)) << warning;
    }
    // No objects: the progress is not a number and never unlocks anything.
    ASSERT_EQ(recorder.events.size(), 2u);
    // Without a tractor its capacity and its contained number are not announced, which leaves two
    // events with the progress as the second.
    EXPECT_EQ(recorder.events[1], "progress NaN");
    EXPECT_FALSE(level.IsComplete());
}

}  // namespace
}  // namespace Tractor
