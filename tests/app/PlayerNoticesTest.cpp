// What the player is told on screen: a save the disk refuses and a level whose scene cannot be loaded.
#include <gmock/gmock.h>

#include "app/PlayerNotices.h"
#include "engine/core/Engine.h"
#include "engine/core/FileSystem.h"
#include "engine/core/FileWriter.h"
#include "engine/platform/ScreenNotice.h"
#include "game/flow/LevelsController.h"
#include "tests/app/AppFixture.h"

namespace AppTest {
namespace {

// Brings about the two failures and reads back the text on the screen. The save failure is a real
// one, passed through the file writer and a frame of the game; the level failure is announced
// directly through the controller's callback.
class PlayerNoticesTest : public AppFixture {};

TEST_F(PlayerNoticesTest, ASaveTheDiskRefusesAndALevelThatCannotLoadAreShownToThePlayer) {
    auto runner = Launch(false);
    Norix::Engine& engine = runner->GetEngine();
    Tractor::LevelsController* levels = engine.FindFirstComponent<Tractor::LevelsController>();
    ASSERT_NE(levels, nullptr);
    const Tractor::PlayerNotices notices(engine, levels);

    const std::string save = (DataDir() / "norixconfig.slsy").string();
    // A folder now stands where the writer wants its temporary file, and the folder inside keeps
    // it from being empty, so the file cannot be created there.
    Norix::FileSystem::CreateFolders(Norix::FileSystem::TemporaryPathFor(save) + "/blocker");
    Norix::FileWriter::Shared().Replace(save, "progress");
    Norix::FileWriter::Shared().Flush();
    runner->StepFrame();
    EXPECT_THAT(Norix::ScreenNotice::Of(engine).Text(),
                ::testing::StartsWith("Your progress cannot be saved: Cannot create " +
                                      Norix::FileSystem::TemporaryPathFor(save)));

    // The technical reason passed here must not show up in the notice, which names just the level.
    levels->LevelLoadFailedCallback.Invoke(7, "Data file scenes/level07.json: invalid JSON");
    EXPECT_EQ(Norix::ScreenNotice::Of(engine).Text(),
              "Level 7 could not be loaded; another level is played in its place.");
}

}  // namespace
}  // namespace AppTest
