// The loop over levels on the game's own scenes: which scene a level number
// starts, how the next scene loads in the background while the current one
// plays, and that it activates only when asked.
#include <gmock/gmock.h>

#include <chrono>
#include <set>
#include <thread>

#include "engine/core/FileSystem.h"
#include "engine/core/PersistentData.h"
#include "framework/registry/MC.h"
#include "game/flow/GameController.h"
#include "game/state/CurrentLevelIndexSource.h"
#include "game/ui/CompleteScreen.h"
#include "game/ui/GameScreen.h"
#include "game/ui/ScreensController.h"
#include "tests/game/flow/FlowFixture.h"

using ::testing::Each;
using ::testing::Ge;
using ::testing::Le;

namespace Tractor {
namespace {

// Boots the game through the shared fixture and compares the active scene's index, the level
// counter and the callbacks' records with what a saved record or a button press should lead to. A
// saved record is written before BootGame, and RunLevel then returns the running level. From there
// BeginCompletion counts on to the next level and starts its load, EndCompletion brings the
// Complete state, and PressNextLevel lets the held scene activate. Level number and scene index
// agree from 1 to 15; past that the number keeps counting while the scene is drawn.
class LevelsControllerTest : public FlowTest::FlowFixture {
protected:
    // The other fields keep their defaults, so a test's outcome depends on the level number alone.
    ProjectData RecordOfLevel(int levelNumber) {
        ProjectData record;
        record.currentLevelIndex = levelNumber;
        return record;
    }

    // The scene of every level from the running one through `levels` more, each
    // completed by script.
    std::vector<int> PlayScenes(int levels) {
        // The running scene is entry 0, so the result has levels + 1 entries: PlayScenes(30) from
        // level 13 gives 31, and entry i belongs to level 13 + i.
        std::vector<int> scenes{ActiveSceneIndex()};
        for (int i = 0; i < levels; ++i) {
            CompleteLevelAndRunNext();
            scenes.push_back(ActiveSceneIndex());
        }
        return scenes;
    }
};

TEST_F(LevelsControllerTest, WithoutARecordTheGameStartsLevelOneInSceneOne) {
    BootGame();
    RunLevel();

    EXPECT_EQ(ActiveSceneIndex(), 1);
    EXPECT_EQ(Levels()->CurrentLevelIndex(), 1);
    EXPECT_EQ(Hub()->CurrentGameState(), GameState::Game);
    // The start scene's components survive the level load.
    ASSERT_NE(GameController::Instance(), nullptr);
    // Addresses are compared because it matters which scene owns the object: one owned by a level
    // scene would go when that level is unloaded.
    EXPECT_EQ(&GameController::Instance()->GetSceneObject().GetScene(), &GetEngine().PersistentScene());
    EXPECT_EQ(&Levels()->GetSceneObject().GetScene(), &GetEngine().PersistentScene());
}

// expectedLevel is also compared with the scene index, so cases must stay within 1 to 15, where
// the two are equal.
struct SavedLevelCase {
    const char* name;
    int savedLevel;
    int expectedLevel;
    const char* warning;  // empty: none
};

// WithParamInterface is mixed in instead of TestWithParam because the fixture already brings the
// testing::Test base.
class SavedLevelTest : public LevelsControllerTest, public ::testing::WithParamInterface<SavedLevelCase> {};

TEST_P(SavedLevelTest, TheSavedLevelNumberChoosesTheFirstScene) {
    const SavedLevelCase& c = GetParam();
    WriteRecord(RecordOfLevel(c.savedLevel));
    BootGame();
    RunLevel();

    EXPECT_EQ(Levels()->CurrentLevelIndex(), c.expectedLevel);
    EXPECT_EQ(ActiveSceneIndex(), c.expectedLevel);
    // The first character is read without a null check, so a case without a warning must pass an
    // empty string, not a null pointer.
    if (*c.warning) {
        // Only the end is compared, so whatever is logged ahead of the file name does not matter.
        EXPECT_THAT(Logs().Messages(Norix::LogLevel::Warning),
                    ::testing::Contains(::testing::EndsWith(c.warning)));
    }
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores. Zero is the nearest number below the limit, and -4 shows that a negative one
// ends at 1 as well.
INSTANTIATE_TEST_SUITE_P(
    Records, SavedLevelTest,
    ::testing::Values(
        SavedLevelCase{"Seven", 7, 7, ""}, SavedLevelCase{"Fifteen", 15, 15, ""},
        SavedLevelCase{"Zero", 0, 1,
                       "norixconfig.slsy, field currentLevelIndex: 0 is below 1; 1 is used instead."},
        SavedLevelCase{"Negative", -4, 1,
                       "norixconfig.slsy, field currentLevelIndex: -4 is below 1; 1 is used instead."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelsControllerTest, ARecordThatDoesNotParseStartsLevelOne) {
    // Written as raw text instead of through WriteRecord, so the file exists but holds no usable
    // record. The outcome must equal that of having no file.
    Norix::FileSystem::WriteText(Norix::PersistentData::FilePath("norixconfig.slsy"), "7B2263757272656E74");
    BootGame();
    RunLevel();

    EXPECT_EQ(Levels()->CurrentLevelIndex(), 1);
    EXPECT_EQ(ActiveSceneIndex(), 1);
}

TEST_F(LevelsControllerTest, InitBelowLevelOneStartsLevelOneWithAWarning) {
    BootGame();
    // Called before RunLevel, so the level that comes up already reflects the replaced number.
    Levels()->Init(-2);
    RunLevel();

    EXPECT_EQ(ActiveSceneIndex(), 1);
    EXPECT_TRUE(
        Logs().Contains(Norix::LogLevel::Warning, "Level number -2 is below 1; level 1 is started instead."));
}

TEST_F(LevelsControllerTest, ARecordPastTheLastSceneStartsASceneFromTwoToFifteen) {
    WriteRecord(RecordOfLevel(40));
    BootGame();
    RunLevel();

    // The counter keeps the saved 40 even though no scene has that index; the scene can only be
    // checked as a range because the number does not fix it.
    EXPECT_EQ(Levels()->CurrentLevelIndex(), 40);
    EXPECT_GE(ActiveSceneIndex(), 2);
    EXPECT_LE(ActiveSceneIndex(), 15);
}

TEST_F(LevelsControllerTest, LevelsInOrderUpToFifteenThenScenesTwoToFifteenNeverTwiceInARow) {
    // Starting at 13 makes the run cross the border: entries 0 to 2 are levels 13, 14 and 15, and
    // entries 3 to 30 are the drawn scenes.
    WriteRecord(RecordOfLevel(13));
    BootGame();
    RunLevel();

    const std::vector<int> scenes = PlayScenes(30);

    EXPECT_EQ(scenes[0], 13);
    EXPECT_EQ(scenes[1], 14);
    EXPECT_EQ(scenes[2], 15);
    const std::vector<int> drawn(scenes.begin() + 3, scenes.end());
    EXPECT_THAT(drawn, Each(Ge(2)));
    EXPECT_THAT(drawn, Each(Le(15)));
    // Starts at entry 2 so that the pair of scene 15 and the first drawn scene counts too; there
    // the message names levels 15 and 16.
    for (std::size_t i = 2; i + 1 < scenes.size(); ++i)
        EXPECT_NE(scenes[i], scenes[i + 1]) << "levels " << 13 + i << " and " << 14 + i << " share a scene";
    // Thirty draws from fourteen scenes: a stuck draw would show as too few
    // distinct scenes.
    EXPECT_GE(std::set<int>(drawn.begin(), drawn.end()).size(), 8u);
    // 13 plus 30 completions: each counts one on, whichever scene was drawn.
    EXPECT_EQ(Levels()->CurrentLevelIndex(), 43);
}

TEST_F(LevelsControllerTest, TheNextSceneLoadsInTheBackgroundWhileTheLevelPlaysAndActivatesOnlyWhenAsked) {
    BootGame();
    Level& first = RunLevel();
    // The callbacks below are added once level 1 runs, so its own start is not recorded. They hold
    // these vectors by reference and are valid only while the test body runs.
    std::vector<int> completed, started;
    Levels()->CurrentLevelCompleteCallback.Add([&completed](int level) { completed.push_back(level); });
    Levels()->StartNewLevelCallback.Add([&started](int level) { started.push_back(level); });

    BeginCompletion();
    // The callback carries the number of the finished level, while the counter already stands at
    // the next one.
    EXPECT_EQ(completed, std::vector<int>{1});
    EXPECT_EQ(Levels()->CurrentLevelIndex(), 2);
    EXPECT_EQ(Levels()->LevelStage(), LevelStage::WaitStart);
    const auto load = Levels()->LoadSceneOperation();
    // Progress of 0.9 means loaded but held back; IsDone turns true only with the activation.
    ASSERT_TRUE(StepUntil([&load] { return load->Progress() >= 0.9f; }));

    // Parsed and held: the first level still plays and nothing of scene 2 exists.
    StepFrames(30);
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(ActiveSceneIndex(), 1);
    EXPECT_EQ(Levels()->CurrentLevel(), &first);
    EXPECT_EQ(GetEngine().FindComponents<Level>(true).size(), 1u);

    EndCompletion();
    EXPECT_EQ(Hub()->CurrentGameState(), GameState::Complete);
    // Reaching the Complete state must not activate the scene by itself, and these frames give it
    // time to show if it did.
    StepFrames(30);
    EXPECT_EQ(ActiveSceneIndex(), 1);
    EXPECT_TRUE(started.empty());

    // Taken before the press because the Ref turns false once the level is destroyed, whereas the
    // plain reference would dangle.
    const Norix::Ref<Level> firstLevel(&first);
    PressNextLevel();
    // One frame is enough as the scene is already loaded: activation, unloading of the old level
    // and the start callback all fall into it.
    GetEngine().Step(kFrame);
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(ActiveSceneIndex(), 2);
    EXPECT_FALSE(firstLevel) << "the first level scene was not unloaded";
    EXPECT_EQ(started, std::vector<int>{2});
    ASSERT_NE(Levels()->CurrentLevel(), nullptr);
    EXPECT_EQ(Levels()->LevelStage(), LevelStage::Run);
    EXPECT_EQ(Hub()->CurrentGameState(), GameState::Game);
}

TEST_F(LevelsControllerTest, TheNextLevelButtonPressedBeforeTheLoadEndsActivatesOnceWhenLoadingIsDone) {
    BootGame();
    RunLevel();
    std::vector<int> started;
    Levels()->StartNewLevelCallback.Add([&started](int level) { started.push_back(level); });

    BeginCompletion();
    EndCompletion();
    // Three requests in a row, two by button and one direct, all made before the load is ready,
    // must add up to a single start.
    PressNextLevel();
    PressNextLevel();
    Levels()->StartNewLevel();
    // Guards the premise: had the load already reached 0.9, the requests would not have come
    // early.
    EXPECT_LT(Levels()->LoadSceneOperation()->Progress(), 0.9f)
        << "the load was expected to be still running";
    RunLevel();
    // The extra frames give a second activation time to show up in the list.
    StepFrames(10);

    EXPECT_EQ(ActiveSceneIndex(), 2);
    EXPECT_EQ(started, std::vector<int>{2});
}

TEST_F(LevelsControllerTest, WithTheParserOnAWorkerThreadTheLoopLoadsHoldsAndActivatesAlike) {
    // Set before the boot so that the first level is parsed on the worker as well.
    Scenes().SetParsing(Norix::SceneParsing::WorkerThread);
    // The worker parses in real time; frames are stepped until it is done, for
    // ten seconds at most.
    const auto stepUntil = [this](const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            GetEngine().Step(kFrame);
            // Without the sleep the loop would spin through frames far faster than the worker gets
            // on with its parsing.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked once more, so a condition met by the last step still counts when the deadline has
        // passed.
        return done();
    };
    BootGame();
    ASSERT_TRUE(stepUntil([this] { return Levels()->LevelStage() == LevelStage::Run; }));
    EXPECT_EQ(ActiveSceneIndex(), 1);

    BeginCompletion();
    EndCompletion();
    const auto load = Levels()->LoadSceneOperation();
    ASSERT_TRUE(stepUntil([&load] { return load->Progress() >= 0.9f; }));
    StepFrames(5);
    EXPECT_EQ(ActiveSceneIndex(), 1);
    EXPECT_FALSE(load->IsDone());

    PressNextLevel();
    ASSERT_TRUE(stepUntil([&load] { return load->IsDone(); }));
    EXPECT_EQ(ActiveSceneIndex(), 2);
    EXPECT_EQ(Levels()->LevelStage(), LevelStage::Run);
}

TEST_F(LevelsControllerTest, TheCompletionScreenNamesTheLevelFromTheSequencingAndItsButtonStartsTheNext) {
    BootGame();
    RunLevel();
    // Looked up once and read again after the completion begins, so it has to report the live
    // number and not the one at the time of the lookup.
    std::shared_ptr<CurrentLevelIndexSource> source;
    ASSERT_TRUE(General::MC::Instance().GetSingleComponent(this, source));
    EXPECT_EQ(source->CurrentLevelIndex(), 1);
    BeginCompletion();
    EXPECT_EQ(source->CurrentLevelIndex(), 2) << "counted on as the completion begins";
    EndCompletion();

    // The counter is at 2 by now, yet the text must name the level just finished, 1.
    const auto* screen = GetEngine().FindFirstComponent<UI::CompleteScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->completeText->Text(), "LEVEL 1 COMPLETE");
    // Waiting for this Ref to turn false makes sure that the checks after it see the new level and
    // not the finished one.
    const Norix::Ref<Level> finished(Levels()->CurrentLevel());
    screen->nextLevelButton->onClick.Invoke();
    ASSERT_TRUE(StepUntil([&finished] { return !finished; }));
    RunLevel();
    EXPECT_EQ(ActiveSceneIndex(), 2);
    EXPECT_NE(GetEngine().FindFirstComponent<UI::GameScreen>(), nullptr) << "the next level's HUD";
    Norix::Ref<UI::ScreensController> screens;
    ASSERT_TRUE(General::MC::Instance().GetSingleComponent(this, screens))
        << "the next level's controller took over";
    EXPECT_EQ(&screens->GetSceneObject().GetScene(), &GetEngine().ActiveScene());
}

TEST_F(LevelsControllerTest, ARequestToStartALevelWhileOneRunsIsIgnored) {
    BootGame();
    Level& running = RunLevel();
    // Comparing this operation with the later one shows that no new load was begun.
    const auto load = Levels()->LoadSceneOperation();

    Levels()->StartNewLevel();
    PressNextLevel();
    StepFrames(60);

    EXPECT_EQ(Levels()->LoadSceneOperation(), load);
    EXPECT_EQ(Levels()->CurrentLevel(), &running);
    EXPECT_EQ(ActiveSceneIndex(), 1);
}

TEST_F(LevelsControllerTest, ASecondGameControllerDestroysItsOwnObject) {
    BootGame();
    GameController* first = GameController::Instance();
    auto& second = CreateObject("SecondGame");
    second.AddComponent<GameController>();

    // Checked without stepping a frame: the object is already marked as destroyed when
    // AddComponent returns, and the first instance stays in place.
    EXPECT_TRUE(second.IsDestroyed());
    EXPECT_EQ(GameController::Instance(), first);
}

TEST_F(LevelsControllerTest, WithoutALevelsControllerTheGameControllerLoadsNothing) {
    // BootGame is left out on purpose, so the controller stands alone and the frames below pass
    // without any level scene, which the index -1 confirms.
    CreateObject("Game").AddComponent<GameController>();
    StepFrames(60);

    EXPECT_EQ(GetEngine().FindFirstComponent<Level>(true), nullptr);
    EXPECT_EQ(ActiveSceneIndex(), -1);
}

}  // namespace
}  // namespace Tractor
