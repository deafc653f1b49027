// The start scene carries the diagnostics for the whole run, and the game names itself so that players' saves
// stay where they were.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/GameIdentity.h"
#include "diagnostics/ApplicationSettings.h"
#include "diagnostics/DSMRuntime.h"
#include "diagnostics/DebuggerComponent.h"
#include "engine/core/Engine.h"
#include "engine/core/PersistentData.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PerformanceMonitor.h"
#include "engine/platform/PlatformSettings.h"
#include "game/flow/LevelsController.h"
#include "tests/app/AppFixture.h"

namespace AppTest {
namespace {

// Launches the game and steps it into its first level to see that the diagnostics are still there,
// then checks separately which folder the game's name leads to.
class StartSceneTest : public AppFixture {};

TEST_F(StartSceneTest, CarriesTheDiagnosticsThroughLevelLoads) {
    auto runner = Launch(false);
    Norix::Engine& engine = runner->GetEngine();
    // Waits up to 600 frames for a level to be current; before that, no level load would have put
    // the diagnostics to the test.
    ASSERT_TRUE(StepUntil(
        *runner,
        [&] {
            const auto* levels = engine.FindFirstComponent<Tractor::LevelsController>();
            return levels && levels->CurrentLevel();
        },
        600));
    EXPECT_NE(General::DebuggerComponent::Instance(), nullptr);
    const auto* dsm = engine.FindFirstComponent<DSM::DSMRuntime>();
    ASSERT_NE(dsm, nullptr);
    ASSERT_NE(dsm->DSMObject.Get(), nullptr);
    EXPECT_FALSE(dsm->DSMObject->ActiveSelf()) << "hidden at start";
    EXPECT_NE(dsm->DSMObject->GetComponent<Norix::PerformanceMonitor>(), nullptr);
    // Being in the persistent scene is what carries the object through level loads.
    EXPECT_EQ(&dsm->DSMObject->GetScene(), &engine.PersistentScene());
    EXPECT_NE(engine.FindFirstComponent<Tolvane::Application::ApplicationSettings>(), nullptr);
    EXPECT_EQ(engine.GetSubsystem<Norix::PlatformSettings>().TargetFrameRate(), 60);
}

TEST_F(StartSceneTest, TheGamesDataFolderIsWherePlayersSavesAre) {
    // Cleared so that the path checked below comes from the data home set next, which lies in the
    // test's own folder.
    unsetenv("NORIX_DATA_DIR");
    const std::string home = (DataDir() / "data-home").string();
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    Tractor::GameIdentity::Apply();
    EXPECT_EQ(Norix::PersistentData::Path(), home + "/Tolvane/Tractor");
    // The environment belongs to the whole process, so the variable is removed for the tests that
    // follow.
    unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace AppTest
