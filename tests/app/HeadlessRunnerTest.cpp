// The windowless run stops, with a failing status and the level named, when a level's scene cannot be
// loaded: a broken data file must not pass unseen as a level played in another scene.
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/FileSystem.h"
#include "engine/scene/DataFiles.h"
#include "tests/app/AppFixture.h"

namespace AppTest {
namespace {

class HeadlessRunnerTest : public AppFixture {
protected:
    void TearDown() override {
        if (const char* given = std::getenv("NORIX_DATA_ROOT"); given && given == brokenRoot.string())
            unsetenv("NORIX_DATA_ROOT");
        if (!environmentRoot.empty())
            setenv("NORIX_DATA_ROOT", environmentRoot.c_str(), 1);
        AppFixture::TearDown();
    }

    // The game's data with level 2's scene file cut short.
    void BreakLevelTwo() {
        if (const char* given = std::getenv("NORIX_DATA_ROOT"))
            environmentRoot = given;
        brokenRoot = DataDir() / "data-root";
        std::filesystem::copy(Norix::DataFiles::DefaultRoot(), brokenRoot,
                              std::filesystem::copy_options::recursive);
        const std::filesystem::path& root = brokenRoot;
        Norix::FileSystem::WriteText((root / "scenes/level02.json").string(),
                                     "{\"name\": \"Level 2\", \"obj");
        setenv("NORIX_DATA_ROOT", root.c_str(), 1);
    }

    std::string environmentRoot;
    std::filesystem::path brokenRoot;
};

TEST_F(HeadlessRunnerTest, ALevelThatCannotBeLoadedStopsTheRunWithAFailingStatus) {
    BreakLevelTwo();
    Tractor::HeadlessOptions options;
    options.autoplay = true;
    options.levels = 3;
    options.dataDir = DataDir().string();
    options.printLevels = false;
    Tractor::HeadlessRunner runner(options);

    EXPECT_EQ(runner.Run(), 1);
    EXPECT_EQ(runner.UnloadableLevel(), 2);
    EXPECT_TRUE(runner.Reports().empty())
        << "the run stops while level 1's completion plays, as level 2 fails";
    EXPECT_THAT(runner.Errors(), ::testing::Contains(::testing::HasSubstr("scenes/level02.json")));
}

}  // namespace
}  // namespace AppTest
