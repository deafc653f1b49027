// A level scene that cannot be loaded: the failure is told (an error, and the sequencing's event for the
// headless run and the player's notice) and the level is played in the next scene that loads, whether the
// scene fails at the start of the game or while the completion of the level before plays; with no scene left
// that loads, an error says the game cannot go on.
#include <gmock/gmock.h>

#include <filesystem>

#include "engine/core/FileSystem.h"
#include "engine/scene/AssetDatabase.h"
#include "tests/game/flow/FlowFixture.h"

namespace Tractor {
namespace {

// The small scenes of the flow tests in a folder of their own, with scene 2 replaced by `brokenScene`:
// start, "Field" (1), the broken scene (2), "Meadow" (3).
class LevelLoadFailureTest : public FlowTest::FlowFixture {
protected:
    void UseScenes(const std::vector<std::string>& scenes, const std::string& brokenScene) {
        const std::filesystem::path root = DataDir() / "data-root";
        std::filesystem::copy(TRACTOR_FLOW_FIXTURES, root, std::filesystem::copy_options::recursive);
        std::string list = R"({"type": "Norix.SceneList", "fields": {"scenes": [)";
        for (std::size_t i = 0; i < scenes.size(); ++i)
            list += (i ? ", \"" : "\"") + scenes[i] + "\"";
        Norix::FileSystem::WriteText((root / "scenes/list.json").string(), list + "]}}");
        Norix::FileSystem::WriteText((root / "scenes/broken.json").string(), brokenScene);
        GetEngine().GetSubsystem<Norix::AssetDatabase>().SetDataRoot(root);
    }

    // Boots the game, noting every level load the sequencing reports failed.
    void BootAndWatch() {
        BootGame();
        Levels()->LevelLoadFailedCallback.Add([this](int level, const std::string& error) {
            failed.push_back(level);
            errors.push_back(error);
        });
    }

    std::vector<int> failed;
    std::vector<std::string> errors;
};

struct BrokenScene {
    const char* name;
    std::string content;
};

class BrokenSceneTest : public LevelLoadFailureTest, public ::testing::WithParamInterface<BrokenScene> {};

TEST_P(BrokenSceneTest, TheLevelIsPlayedInTheNextSceneWithAnErrorNamingBoth) {
    UseScenes({"scenes/start.json", "scenes/field.json", "scenes/broken.json", "scenes/meadow.json"},
              GetParam().content);
    ProjectData record;
    record.currentLevelIndex = 2;
    WriteRecord(record);
    BootAndWatch();
    RunLevel();

    EXPECT_EQ(Levels()->CurrentLevelIndex(), 2);
    EXPECT_EQ(ActiveSceneIndex(), 3);
    EXPECT_EQ(failed, std::vector<int>{2});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], ::testing::HasSubstr("broken.json"));
    EXPECT_TRUE(Logs().Contains(Norix::LogLevel::Error,
                                "Level 2 cannot be played in scene 2, which did not load; scene 3 is played "
                                "instead."));
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, BrokenSceneTest,
    ::testing::Values(
        BrokenScene{"NotJson", R"({"name": "Broken", "objects": [)"},
        BrokenScene{
            "UnknownComponent",
            R"({"name": "Broken", "objects": [{"id": "a", "components": [{"type": "Tractor.NoSuch"}]}]})"},
        BrokenScene{
            "WrongFieldKind",
            R"({"name": "Broken", "objects": [{"id": "level", "components": [{"type": "Tractor.Level", )"
            R"("fields": {"targetPercentCompleteFloat": "high"}}]}]})"},
        BrokenScene{
            "MissingAsset",
            R"({"name": "Broken", "objects": [{"id": "t", "components": [{"type": "Tractor.Tractor", )"
            R"("fields": {"config": {"asset": "configs/missing.json"}}}]}]})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelLoadFailureTest, ASceneThatFailsWhileTheCompletionPlaysIsReplacedBeforeTheNextLevelIsAskedFor) {
    UseScenes({"scenes/start.json", "scenes/field.json", "scenes/broken.json", "scenes/meadow.json"}, "{");
    BootAndWatch();
    const Norix::Ref<Level> first(&RunLevel());
    BeginCompletion();
    StepFrames(30);  // the next level's scene fails in the background
    EXPECT_EQ(failed, std::vector<int>{2});
    EndCompletion();
    PressNextLevel();

    ASSERT_TRUE(StepUntil([&first] { return !first; }));
    RunLevel();
    EXPECT_EQ(Levels()->CurrentLevelIndex(), 2);
    EXPECT_EQ(ActiveSceneIndex(), 3);
}

TEST_F(LevelLoadFailureTest, WithNoLevelSceneThatLoadsAnErrorSaysTheGameCannotGoOn) {
    UseScenes({"scenes/start.json", "scenes/broken.json"}, "{");
    BootAndWatch();
    StepFrames(60);

    EXPECT_TRUE(
        Logs().Contains(Norix::LogLevel::Error,
                        "Level 1 cannot be played: no level scene can be loaded, so the game cannot go on."));
    EXPECT_EQ(Levels()->CurrentLevel(), nullptr);
    EXPECT_EQ(failed.size(), 15u) << "each of the fifteen level scenes is tried once";
}

}  // namespace
}  // namespace Tractor
