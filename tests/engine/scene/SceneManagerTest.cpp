// Loading scenes of the scene list: at once, and in the background with activation held, single and additive,
// parsed on a worker thread or spread over frames.
#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "engine/scene/DataFiles.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "tests/engine/scene/SceneFixtures.h"

using namespace Norix;
using namespace SceneFixtures;
using ::testing::ElementsAre;

namespace {

// These tests load scenes by their index in the fixture scene list and step frames by hand, so
// they can look at a load between its stages. A background load first parses its files, with
// progress rising to 0.9, and then activates on a frame unless it is held or an earlier load is
// still waiting. Tests in the parameterised class run once for each way of parsing.
// WaitUntilParsed bridges the difference between them by both stepping frames and letting real
// time pass.
class SceneManagerTest : public SceneTest {
protected:
    SceneManager& Scenes() { return GetEngine().GetSubsystem<SceneManager>(); }

    // Steps frames until the operation is parsed (or done); a worker thread needs real time for that.
    void WaitUntilParsed(const AsyncOperation& operation) {
        // Stepping moves the parsing that is spread over frames, and the sleep gives the worker
        // thread time. The loop gives up after 5000 rounds, at least five seconds, without
        // reporting it, so callers must check the state they need afterwards.
        for (int i = 0; i < 5000 && !operation.IsDone() && operation.Progress() < 0.9f; ++i) {
            StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

// The start scene holds an object that is placed in the persistent scene instead of the active
// one. Its crate wakes before the crate of the scene proper.
TEST_F(SceneManagerTest, LoadSceneBuildsTheStartSceneAtOnce) {
    ASSERT_TRUE(Scenes().LoadScene(0));
    Scene& active = GetEngine().ActiveScene();
    EXPECT_EQ(active.Name(), "Start");
    EXPECT_EQ(active.BuildIndex(), 0);
    ASSERT_NE(Find("Menu"), nullptr);
    EXPECT_EQ(&Find("Menu")->GetScene(), &active);
    ASSERT_NE(Find("Game"), nullptr);
    EXPECT_EQ(&Find("Game")->GetScene(), &GetEngine().PersistentScene());
    EXPECT_THAT(calls,
                ElementsAre("Awake:persistent", "OnEnable:persistent", "Awake:start", "OnEnable:start"));
}

TEST_F(SceneManagerTest, AdditiveLoadKeepsTheLoadedScenes) {
    ASSERT_TRUE(Scenes().LoadScene(0));
    ASSERT_TRUE(Scenes().LoadScene(2, LoadSceneMode::Additive));
    EXPECT_NE(Find("Menu"), nullptr);
    EXPECT_NE(Find("Rock"), nullptr);
    EXPECT_EQ(GetEngine().ActiveScene().Name(), "Quarry");
}

// With 6 scenes the valid indices are 0 to 5, so 6 is the first one past the end.
TEST_F(SceneManagerTest, TheSceneListMapsIndicesToFiles) {
    EXPECT_EQ(Scenes().SceneCount(), 6);
    EXPECT_EQ(Scenes().ScenePath(1), "scenes/meadow.json");
    EXPECT_EQ(Scenes().ScenePath(6), "");
    EXPECT_TRUE(Logs().Contains(
        LogLevel::Error,
        R"(Scene with build index 6 is not in the scene list "scenes/list.json" (6 scenes))"));
    EXPECT_EQ(Scenes().ScenePath(-1), "");
    EXPECT_FALSE(Scenes().LoadScene(-1));
}

// Three files share the 0.9 that parsing is worth, 0.3 for each. The third frame parses the last
// file and activates the scene as well, so progress goes from 0.6 straight to 1.0. Nothing is
// built before that, which is why "Level" is still missing after two frames.
TEST_F(SceneManagerTest, FramesSpreadParsingOneFilePerFrame) {
    Scenes().SetParsing(SceneParsing::SpreadOverFrames);
    auto operation = Scenes().LoadSceneAsync(1);  // the scene, a template and an asset
    EXPECT_EQ(operation->Progress(), 0.0f);
    StepFrames(1);
    EXPECT_NEAR(operation->Progress(), 0.3f, 1e-6f);
    StepFrames(1);
    EXPECT_NEAR(operation->Progress(), 0.6f, 1e-6f);
    EXPECT_EQ(Find("Level"), nullptr);
    StepFrames(1);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->Progress(), 1.0f);
    EXPECT_NE(Find("Level"), nullptr);
}

class BackgroundLoadTest : public SceneManagerTest, public ::testing::WithParamInterface<SceneParsing> {
protected:
    void SetUp() override {
        // The base set-up must run first, because Scenes() needs the engine that it creates.
        SceneManagerTest::SetUp();
        Scenes().SetParsing(GetParam());
    }
};

TEST_P(BackgroundLoadTest, HeldLoadWaitsThenReplacesTheLevelKeepingPersistentObjects) {
    ASSERT_TRUE(Scenes().LoadScene(0));
    calls.clear();
    auto operation = Scenes().LoadSceneAsync(1);
    // Set before any frame is stepped; otherwise the load could activate while the test is still
    // waiting for the parsing.
    operation->allowSceneActivation = false;
    WaitUntilParsed(*operation);
    // Further frames show that the load really stays held at 0.9 and was not merely caught before
    // its activation.
    StepFrames(5);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_NEAR(operation->Progress(), 0.9f, 1e-6f);
    EXPECT_NE(Find("Menu"), nullptr);
    EXPECT_EQ(Find("Level"), nullptr);
    EXPECT_TRUE(calls.empty());

    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id completedOn;
    Scenes().SceneLoadedCallback.Add([&](Scene& scene) { calls.push_back("SceneLoaded:" + scene.Name()); });
    operation->CompletedCallback.Add([&](AsyncOperation& done) {
        completedOn = std::this_thread::get_id();
        calls.push_back("Completed:" + GetEngine().ActiveScene().Name() + ":" +
                        std::to_string(done.BuildIndex()));
    });
    operation->allowSceneActivation = true;
    StepFrames(1);

    EXPECT_TRUE(operation->IsDone());
    EXPECT_FALSE(operation->Failed());
    EXPECT_EQ(operation->Progress(), 1.0f);
    // Holds for the worker thread too: it may parse, but the callback runs on the thread that
    // steps the frames.
    EXPECT_EQ(completedOn, mainThread);
    // The old level is destroyed before the new one wakes, and the persistent crate is absent
    // because it is neither destroyed nor woken again. SceneLoaded comes before Completed, and by
    // then the active scene is already Meadow.
    EXPECT_THAT(calls, ElementsAre("OnDestroy:start", "Awake:meadow", "OnEnable:meadow", "Awake:crate body",
                                   "OnEnable:crate body", "Awake:barn lid", "OnEnable:barn lid",
                                   "SceneLoaded:Meadow", "Completed:Meadow:1"));
    EXPECT_EQ(Find("Menu"), nullptr);
    ASSERT_NE(Find("Game"), nullptr);
    EXPECT_EQ(GetEngine().ActiveScene().Name(), "Meadow");
    EXPECT_EQ(GetEngine().ActiveScene().BuildIndex(), 1);

    // The level's references reach into the template instance, the template and the asset.
    SceneObject* level = Find("Level");
    ASSERT_NE(level, nullptr);
    Follower* follower = level->GetComponent<Follower>();
    EXPECT_EQ(follower->target->label, "barn lid");
    EXPECT_EQ(follower->anchor->Name(), "Tree");
    EXPECT_EQ(follower->spawn->Path(), "templates/crate.json");
    EXPECT_EQ(follower->tuning->capacity, 12);
}

// The second load is not held itself, yet it must not overtake the first. Once the first is
// released, a single frame completes both in order. Both replace the loaded level, so Meadow's
// "Level" is gone again and only Quarry remains.
TEST_P(BackgroundLoadTest, LoadsActivateInTheOrderTheyWereStarted) {
    ASSERT_TRUE(Scenes().LoadScene(0));
    std::vector<int> completed;
    auto first = Scenes().LoadSceneAsync(1);
    first->allowSceneActivation = false;
    auto second = Scenes().LoadSceneAsync(2);
    first->CompletedCallback.Add([&](AsyncOperation&) { completed.push_back(1); });
    second->CompletedCallback.Add([&](AsyncOperation&) { completed.push_back(2); });
    WaitUntilParsed(*first);
    WaitUntilParsed(*second);
    StepFrames(3);
    EXPECT_FALSE(second->IsDone());  // waits behind the held load
    EXPECT_TRUE(completed.empty());

    first->allowSceneActivation = true;
    StepFrames(1);
    EXPECT_THAT(completed, ElementsAre(1, 2));
    EXPECT_EQ(GetEngine().ActiveScene().Name(), "Quarry");
    EXPECT_EQ(Find("Level"), nullptr);
    EXPECT_NE(Find("Rock"), nullptr);
}

// A failed load counts as done, but its completion callback stays silent, so code that waits for
// the callback alone would never learn of the failure. The start scene is loaded once and must
// survive every case, with no crate woken or destroyed. Indices 3 to 5 are in the list but have
// faulty or absent files; 99 is not in the list.
TEST_P(BackgroundLoadTest, AFaultyLoadFailsWithItsMessageAndKeepsTheLoadedScene) {
    struct Case {
        int index;
        const char* error;
    };
    const Case cases[] = {
        {3,
         R"(Data file "scenes/broken_field.json", object "stone", field "SceneFixtures.Crate.coins": expected an integer, found a string)"},
        {4, R"(Data file "scenes/not_there.json": file not found)"},
        {5,
         "Data file \"scenes/not_json.json\": invalid JSON: parse error at line 1, column 40: syntax error "
         "while "
         "parsing object key - unexpected end of input; expected string literal"},
        {99, R"(Scene with build index 99 is not in the scene list "scenes/list.json" (6 scenes))"},
    };
    ASSERT_TRUE(Scenes().LoadScene(0));
    for (const Case& c : cases) {
        calls.clear();
        Logs().Clear();
        bool completed = false;
        auto operation = Scenes().LoadSceneAsync(c.index);
        operation->CompletedCallback.Add([&](AsyncOperation&) { completed = true; });
        WaitUntilParsed(*operation);
        StepFrames(1);
        EXPECT_TRUE(operation->IsDone()) << c.index;
        EXPECT_TRUE(operation->Failed()) << c.index;
        EXPECT_EQ(operation->Error(), c.error) << c.index;
        EXPECT_FALSE(completed) << c.index;
        EXPECT_TRUE(Logs().Contains(LogLevel::Error, c.error)) << c.index;
        EXPECT_TRUE(calls.empty()) << c.index;
        EXPECT_EQ(GetEngine().ActiveScene().Name(), "Start") << c.index;
        EXPECT_NE(Find("Menu"), nullptr) << c.index;
    }
    EXPECT_TRUE(Logs().Contains(
        LogLevel::Error,
        R"(Scene with build index 99 is not in the scene list "scenes/list.json" (6 scenes))"));
}

TEST_P(BackgroundLoadTest, EngineShutdownDuringALoadIsSafe) {
    auto operation = Scenes().LoadSceneAsync(1);
    // The hold keeps the load from activating, so it is still pending when the test body ends and
    // the engine is torn down.
    operation->allowSceneActivation = false;
    StepFrames(1);
    // TearDown destroys the engine while the load may still be parsing; the operation outlives it.
}

INSTANTIATE_TEST_SUITE_P(Parsing, BackgroundLoadTest,
                         ::testing::Values(SceneParsing::WorkerThread, SceneParsing::SpreadOverFrames),
                         [](const ::testing::TestParamInfo<SceneParsing>& info) {
                             // The returned text becomes the last part of the test name, so a
                             // failure shows which way of parsing it came from instead of a bare
                             // number.
                             return info.param == SceneParsing::WorkerThread ? "WorkerThread"
                                                                             : "SpreadOverFrames";
                         });

// The project's own data folder (NORIX_DATA_ROOT, set by CTest, else the source tree's data/).
class ProjectDataTest : public SceneTest {};

TEST_F(ProjectDataTest, TheSceneListHasTheStartSceneAndFifteenLevels) {
    // SetUp has pointed the data root at the fixtures, so it must be changed before the scene list
    // is read.
    Assets().SetDataRoot(DataFiles::DefaultRoot());
    SceneManager& scenes = GetEngine().GetSubsystem<SceneManager>();
    ASSERT_EQ(scenes.SceneCount(), 16);
    EXPECT_EQ(scenes.ScenePath(0), "scenes/start.json");
    for (int index = 1; index <= 15; ++index) {
        // Numbers below 10 get a leading zero: 9 gives "scenes/level09.json" and 10 gives
        // "scenes/level10.json".
        const std::string expected =
            std::string("scenes/level") + (index < 10 ? "0" : "") + std::to_string(index) + ".json";
        EXPECT_EQ(scenes.ScenePath(index), expected);
    }
}

TEST_F(ProjectDataTest, TheExampleTemplateInstantiates) {
    Assets().SetDataRoot(DataFiles::DefaultRoot());
    Template* example = Assets().LoadTemplate("templates/examples/signpost.json");
    ASSERT_NE(example, nullptr);
    SceneObject* root = Instantiate(*example, nullptr, Vec3(0, 0, 4), Quat(1, 0, 0, 0));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "Signpost");
    EXPECT_EQ(root->GetTransform().ChildCount(), 2u);
    // Catches a fault that is logged but still leaves an object behind, which the checks above
    // would let through.
    EXPECT_EQ(Logs().Count(LogLevel::Error), 0u);
}

}  // namespace
